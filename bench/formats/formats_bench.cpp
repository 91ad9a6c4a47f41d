// UnPack of the older formats against their own extractors on the 20 MB mail corpus, in one run: ARJ -m1
// against arj e, LHA lh5 against lhasa, gzip against gzip -dc, compress against uncompress and squashed ARC
// against nomarch. UnPack runs in this process from the libtrelbox.so beside it; the peers are started as
// programs, as the station would start them. Best of five runs each; the ratios on the last line.
// usage: formats_bench [megabytes]
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/archive/mail_corpus.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 5;
constexpr int kPackets = 20;

int Run(const std::vector<std::string>& argv, const fs::path& cwd)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(cwd.c_str()) != 0)
            _exit(126);
        std::vector<char*> a;
        for (const auto& s : argv)
            a.push_back(const_cast<char*>(s.c_str()));
        a.push_back(nullptr);
        execvp(a[0], a.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

template <class F> double BestMs(const fs::path& out, F&& f)
{
    double best = 1e100;
    for (int i = 0; i < kRuns; ++i) {
        fs::remove_all(out);
        fs::create_directories(out);
        const auto t0 = Clock::now();
        f();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return best;
}

// A path in single quotes for a shell line (the bench's own folders hold no quote).
std::string Quoted(const fs::path& path)
{
    std::string q(1, '\'');
    q += path.string();
    q += '\'';
    return q;
}

using UnPackFn = std::int32_t (*)(const char*, const char*, const char*, const char*, const char*, const char*);

struct Format
{
    const char* label;
    std::string archive;    // in the work folder
    std::string make;       // shell line run in the source folder; "@" is the archive
    std::string reference;  // shell line run in the output folder; "@" is the archive
};

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t megabytes = argc > 1 ? static_cast<std::size_t>(std::atoi(argv[1])) : 20;
    const fs::path dir = fs::temp_directory_path() / ("vesk-formats-bench-" + std::to_string(getpid()));
    const fs::path src = dir / "src";
    fs::create_directories(src);
    const auto corpus = bench::MailCorpus(megabytes << 20, 20);
    const std::size_t part = corpus.size() / kPackets;
    for (int i = 0; i < kPackets; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%08X.PKT", 0x5020000 + i);
        std::ofstream(src / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(corpus.data() + i * part), static_cast<std::streamsize>(part));
    }
    std::ofstream(src / "all.txt", std::ios::binary)
        .write(reinterpret_cast<const char*>(corpus.data()), static_cast<std::streamsize>(corpus.size()));

    const std::string lib = fs::read_symlink("/proc/self/exe").parent_path().string() + "/libtrelbox.so";
    void* handle = dlopen(lib.c_str(), RTLD_NOW);
    auto unpack = handle ? reinterpret_cast<UnPackFn>(dlsym(handle, "UnPack")) : nullptr;
    if (unpack == nullptr) {
        std::fprintf(stderr, "cannot load %s\n", lib.c_str());
        return 1;
    }
    const Format formats[] = {
        {"ARJ -m1", "bundle.arj", "arj a -y -m1 @ *.PKT >/dev/null", "arj e -y @ >/dev/null"},
        {"LHA lh5", "bundle.lzh", "jlha a2o5 @ *.PKT >/dev/null", "lha xq @"},
        {"gzip -6", "all.txt.gz", "gzip -6 -c all.txt > @", "gzip -dc @ > all.txt"},
        {"compress", "all.txt.Z", "compress -c all.txt > @", "uncompress -c @ > all.txt"},
        {"ARC squashed", "bundle.arc", "arc aq @ *.PKT >/dev/null", "nomarch @ >/dev/null"},
    };
    std::string ratios;
    for (const auto& f : formats) {
        const fs::path archive = dir / f.archive;
        std::string make = f.make;
        make.replace(make.find('@'), 1, Quoted(archive));
        if (Run({"sh", "-c", make}, src) != 0 || !fs::exists(archive)) {
            std::fprintf(stderr, "%s: the archive could not be made\n", f.label);
            return 1;
        }
        const fs::path ours_out = dir / "ours";
        int ours_rc = 0;
        const double ours_ms =
            BestMs(ours_out, [&] { ours_rc |= unpack(archive.c_str(), ours_out.c_str(), nullptr, nullptr, "*", "O"); });
        std::string reference = f.reference;
        reference.replace(reference.find('@'), 1, Quoted(archive));
        const fs::path theirs_out = dir / "theirs";
        int theirs_rc = 0;
        const double theirs_ms = BestMs(theirs_out, [&] { theirs_rc |= Run({"sh", "-c", reference}, theirs_out); });
        std::printf("%-13s %6.1f MB packed: ours %8.1f ms (result %d), theirs %8.1f ms (exit %d), ours/theirs %.2f\n",
                    f.label, fs::file_size(archive) / 1048576.0, ours_ms, ours_rc, theirs_ms, theirs_rc,
                    ours_ms / theirs_ms);
        char r[64];
        std::snprintf(r, sizeof r, "%s%s %.2f", ratios.empty() ? "" : ", ", f.label, ours_ms / theirs_ms);
        ratios += r;
    }
    std::printf("ratios ours/theirs on %zu MB: %s\n", megabytes, ratios.c_str());
    fs::remove_all(dir);
    return 0;
}
