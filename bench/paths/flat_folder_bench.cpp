// Many names in one folder: UnPack of archives of N one-byte entries into an empty folder against unzip, and
// Pack of 4,000 files of one folder against zip -6, each side as the station runs it (ours in process through
// the library's exports, the peer as a process). Three interleaved runs, the median; the ratios on the last line.
// usage: flat_folder_bench [runs] [entry counts...]     (default: 3 runs of 1000 4000 16000 65535)
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kPackFiles = 4000;

using UnPackFn = std::int32_t (*)(const char*, const char*, const char*, const char*, const char*, const char*);
using PackFn = std::int32_t (*)(const char*, const char*, const char*, const char*, const char*);

int Run(const std::vector<std::string>& argv)
{
    const pid_t pid = fork();
    if (pid == 0) {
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

std::string Quoted(const fs::path& p)
{
    std::string out = "'";
    out += p.string();
    out += '\'';
    return out;
}

// n files of one byte each; the names mix cases as peers send them.
void MakeFlatFolder(const fs::path& dir, int n)
{
    fs::create_directories(dir);
    for (int i = 0; i < n; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, i % 2 ? "e%07d.txt" : "E%07d.TXT", i);
        std::ofstream(dir / name, std::ios::binary) << static_cast<char>('a' + i % 26);
    }
}

double Ms(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Pair
{
    std::vector<double> ours, peer;
    int ours_bad = 0, peer_bad = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    int runs = 3;
    std::vector<int> counts;
    if (argc > 1)
        runs = std::max(1, std::atoi(argv[1]));
    for (int i = 2; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts = {1000, 4000, 16000, 65535};

    const std::string lib = fs::read_symlink("/proc/self/exe").parent_path().string() + "/libtrelbox.so";
    void* handle = dlopen(lib.c_str(), RTLD_NOW);
    auto unpack = handle ? reinterpret_cast<UnPackFn>(dlsym(handle, "UnPack")) : nullptr;
    auto pack = handle ? reinterpret_cast<PackFn>(dlsym(handle, "Pack")) : nullptr;
    if (!unpack || !pack) {
        std::fprintf(stderr, "cannot load %s\n", lib.c_str());
        return 1;
    }
    const fs::path dir = fs::temp_directory_path() / ("vesk-flat-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);

    std::vector<Pair> unpacks(counts.size());
    std::vector<fs::path> archives;
    for (int n : counts) {
        const fs::path src = dir / ("src" + std::to_string(n));
        MakeFlatFolder(src, n);
        archives.push_back(dir / ("flat" + std::to_string(n) + ".zip"));
        if (Run({"sh", "-c", "cd " + Quoted(src) + " && zip -q -X -r " + Quoted(archives.back()) + " ."}) != 0) {
            std::fprintf(stderr, "zip failed\n");
            return 1;
        }
        fs::remove_all(src);
    }
    const fs::path pack_src = dir / "packsrc";
    MakeFlatFolder(pack_src, kPackFiles);
    const std::string pack_spec = (pack_src / "*.*").string();
    Pair packs;

    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < counts.size(); ++i) {
            const fs::path ours_out = dir / "ours";
            const fs::path peer_out = dir / "unzip";
            fs::remove_all(ours_out);
            fs::remove_all(peer_out);
            auto t0 = Clock::now();
            if (unpack(archives[i].c_str(), ours_out.c_str(), nullptr, nullptr, "*", "O") != 0)
                ++unpacks[i].ours_bad;
            unpacks[i].ours.push_back(Ms(t0));
            t0 = Clock::now();
            if (Run({"unzip", "-q", "-o", archives[i].string(), "-d", peer_out.string()}) != 0)
                ++unpacks[i].peer_bad;
            unpacks[i].peer.push_back(Ms(t0));
            if (std::distance(fs::directory_iterator(ours_out), fs::directory_iterator()) != counts[i])
                ++unpacks[i].ours_bad;
        }
        const fs::path ours_zip = dir / "ours.zip";
        const fs::path peer_zip = dir / "zip.zip";
        fs::remove(ours_zip);
        fs::remove(peer_zip);
        auto t0 = Clock::now();
        if (pack(ours_zip.c_str(), nullptr, "atZip", nullptr, pack_spec.c_str()) != kPackFiles)
            ++packs.ours_bad;
        packs.ours.push_back(Ms(t0));
        t0 = Clock::now();
        if (Run({"sh", "-c", "cd " + Quoted(pack_src) + " && zip -q -6 -X " + Quoted(peer_zip) + " *"}) != 0)
            ++packs.peer_bad;
        packs.peer.push_back(Ms(t0));
    }

    std::printf("One folder, many names: median of %d interleaved runs, ms\n", runs);
    std::string ratios = "ratios ours/peer:";
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const double ours = Median(unpacks[i].ours), peer = Median(unpacks[i].peer);
        std::printf("  UnPack %6d entries  ours %9.1f%s  unzip %8.1f%s  ratio %.2f\n", counts[i], ours,
                    unpacks[i].ours_bad ? " (FAILED)" : "", peer, unpacks[i].peer_bad ? " (FAILED)" : "", ours / peer);
        char part[64];
        std::snprintf(part, sizeof part, " unpack%d %.2f", counts[i], ours / peer);
        ratios += part;
    }
    const double ours = Median(packs.ours), peer = Median(packs.peer);
    std::printf("  Pack   %6d files    ours %9.1f%s  zip -6 %7.1f%s  ratio %.2f\n", kPackFiles, ours,
                packs.ours_bad ? " (FAILED)" : "", peer, packs.peer_bad ? " (FAILED)" : "", ours / peer);
    char part[64];
    std::snprintf(part, sizeof part, " pack%d %.2f", kPackFiles, ours / peer);
    ratios += part;
    fs::remove_all(dir);
    std::printf("%s\n", ratios.c_str());
    return 0;
}
