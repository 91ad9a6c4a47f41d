// UnPack of a 20 MB MSZIP cabinet of mail-like packets (made by gcab -z) through the cabinet extractor and our
// cabinet library, against cabextract in the same run. Prints the times and the ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench/archive/mail_corpus.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 5;
constexpr std::size_t kTotal = 20u << 20;
constexpr int kPackets = 40;

int Run(const std::vector<std::string>& argv, const fs::path& cwd = {})
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(127);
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

template <class F> double BestMs(F&& f)
{
    double best = 1e100;
    for (int i = 0; i < kRuns; ++i) {
        const auto t0 = Clock::now();
        f();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return best;
}

std::vector<std::uint8_t> ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("vesk-cab-bench-" + std::to_string(getpid()));
    const fs::path src = dir / "src";
    fs::create_directories(src);
    std::vector<std::string> argv = {"gcab", "-c", "-z", (dir / "bundle.cab").string()};
    for (int i = 0; i < kPackets; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%08X.PKT", 0x5020000 + i);
        const auto text = bench::MailCorpus(kTotal / kPackets, static_cast<std::uint32_t>(i + 1));
        std::ofstream(src / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size()));
        argv.push_back(name);
    }
    const fs::path cab = dir / "bundle.cab";
    if (Run(argv, src) != 0) {
        std::fprintf(stderr, "gcab failed\n");
        return 1;
    }

    const std::string lib = fs::read_symlink("/proc/self/exe").parent_path().string() + "/libtrelbox.so";
    void* handle = dlopen(lib.c_str(), RTLD_NOW);
    using UnPackFn = std::int32_t (*)(const char*, const char*, const char*, const char*, const char*, const char*);
    auto unpack = handle ? reinterpret_cast<UnPackFn>(dlsym(handle, "UnPack")) : nullptr;
    if (unpack == nullptr) {
        std::fprintf(stderr, "cannot load %s\n", lib.c_str());
        return 1;
    }
    const fs::path ours_out = dir / "ours";
    const fs::path theirs_out = dir / "cabextract";
    int ours_rc = 0;
    const double ours_ms = BestMs([&] {
        fs::remove_all(ours_out);
        ours_rc |= unpack(cab.c_str(), ours_out.c_str(), nullptr, nullptr, "*", "O");
    });
    int theirs_rc = 0;
    const double theirs_ms = BestMs([&] {
        fs::remove_all(theirs_out);
        theirs_rc |= Run({"cabextract", "-q", "-d", theirs_out.string(), cab.string()});
    });
    bool same = true;
    for (const auto& e : fs::directory_iterator(src))
        same = same && ReadAll(e.path()) == ReadAll(ours_out / e.path().filename());
    std::printf("UnPack of a %.1f MB MSZIP cabinet (%d packets, %.1f MB packed), best of %d:\n", kTotal / 1048576.0,
                kPackets, fs::file_size(cab) / 1048576.0, kRuns);
    std::printf("  ours       %8.1f ms (result %d%s)\n  cabextract %8.1f ms (exit %d)\n  ratio ours/cabextract %.2f\n",
                ours_ms, ours_rc, same ? "" : ", NOT THE SAME FILES", theirs_ms, theirs_rc, ours_ms / theirs_ms);
    fs::remove_all(dir);
    return ours_rc == 0 && theirs_rc == 0 && same ? 0 : 1;
}
