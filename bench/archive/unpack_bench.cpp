// UnPack of a 20 MB bundle of mail-like text against unzip in the same run, and the deflate decoder's
// throughput against python3's zlib on the same data. Prints the times and the ratios.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "archive/core/arc_error.h"
#include "archive/engines/inflate/zip_decoder.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 5;
constexpr std::size_t kTotal = 20u << 20;
constexpr int kPackets = 40;

std::string MailText(std::size_t size, unsigned seed)
{
    static const char* const kWords[] = {"Hello",
                                         "All",
                                         "the",
                                         "nodelist",
                                         "of",
                                         "zone",
                                         "arrived",
                                         "today",
                                         "echomail",
                                         "point",
                                         "boss",
                                         "areafix",
                                         "tosser",
                                         "packet",
                                         "bundle",
                                         "netmail",
                                         "Regards,",
                                         "Sysop",
                                         "modem",
                                         " * Origin: Somewhere (2:5020/1)",
                                         "SEEN-BY: 5020/1 2 3",
                                         "\x01PATH: 5020/1",
                                         "--- Vesk"};
    std::mt19937 rng(seed);
    std::string out;
    out.reserve(size + 64);
    while (out.size() < size) {
        out += kWords[rng() % (sizeof kWords / sizeof kWords[0])];
        out += rng() % 11 == 0 ? "\r\n" : " ";
    }
    out.resize(size);
    return out;
}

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

struct NullOut : archive::TArcStream
{
    std::size_t Read(std::uint8_t*, std::size_t) override { return 0; }
    std::size_t Write(const std::uint8_t*, std::size_t n) override { return n; }
    std::int64_t Position() const override { return 0; }
};

}  // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("vesk-unpack-bench-" + std::to_string(getpid()));
    const fs::path src = dir / "src";
    fs::create_directories(src);
    std::string all;
    for (int i = 0; i < kPackets; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%08X.PKT", 0x5020000 + i);
        const std::string text = MailText(kTotal / kPackets, static_cast<unsigned>(i + 1));
        std::ofstream(src / name, std::ios::binary) << text;
        all += text;
    }
    const fs::path bundle = dir / "bundle.zip";
    if (Run({"sh", "-c", "cd '" + src.string() + "' && zip -q -6 -X '" + bundle.string() + "' *.PKT"}) != 0) {
        std::fprintf(stderr, "zip failed\n");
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
    const fs::path unzip_out = dir / "unzip";
    int ours_rc = 0;
    const double ours_ms = BestMs([&] {
        fs::remove_all(ours_out);
        ours_rc |= unpack(bundle.c_str(), ours_out.c_str(), nullptr, nullptr, "*", "O");
    });
    int unzip_rc = 0;
    const double unzip_ms = BestMs([&] {
        fs::remove_all(unzip_out);
        unzip_rc |= Run({"unzip", "-q", "-o", bundle.string(), "-d", unzip_out.string()});
    });
    std::printf("UnPack of a %.1f MB bundle (%d packets, %.1f MB zipped), best of %d:\n", kTotal / 1048576.0, kPackets,
                fs::file_size(bundle) / 1048576.0, kRuns);
    std::printf("  ours  %8.1f ms (result %d)\n  unzip %8.1f ms (exit %d)\n  ratio ours/unzip %.2f\n", ours_ms, ours_rc,
                unzip_ms, unzip_rc, ours_ms / unzip_ms);

    // Raw deflate of the same text by python3's zlib; python times its own decompression.
    const fs::path plain = dir / "all.txt";
    const fs::path raw = dir / "all.deflate";
    std::ofstream(plain, std::ios::binary) << all;
    const std::string py = "import zlib,sys,time\n"
                           "d=open(sys.argv[1],'rb').read()\n"
                           "c=zlib.compressobj(6,zlib.DEFLATED,-15)\n"
                           "z=c.compress(d)+c.flush()\n"
                           "open(sys.argv[2],'wb').write(z)\n"
                           "best=1e9\n"
                           "for i in range(5):\n"
                           "  t=time.perf_counter(); o=zlib.decompress(z,-15); best=min(best,time.perf_counter()-t)\n"
                           "assert o==d\n"
                           "open(sys.argv[3],'w').write('%f' % (best*1000))\n";
    const fs::path py_ms_file = dir / "py_ms";
    if (Run({"python3", "-c", py, plain.string(), raw.string(), py_ms_file.string()}) != 0) {
        std::fprintf(stderr, "python3 zlib failed\n");
        return 1;
    }
    std::ifstream zin(raw, std::ios::binary);
    const std::vector<std::uint8_t> packed{std::istreambuf_iterator<char>(zin), std::istreambuf_iterator<char>()};
    double py_ms = 0;
    std::ifstream(py_ms_file) >> py_ms;
    bool whole = true;
    const double inflate_ms = BestMs([&] {
        archive::TUnBase u;
        NullOut out;
        u.m_source_kind = 4;
        u.m_memory_pos = packed.data();
        u.m_memory_end = packed.data() + packed.size();
        u.m_output_kind = 1;
        u.m_first_stream = &out;
        archive::EntryDecodingRecord r;
        r.method = 8;
        r.packed_size = static_cast<std::uint32_t>(packed.size());
        r.unpacked_size = static_cast<std::uint32_t>(all.size());
        (void)archive::DecompressZipEntry(u, archive::kNoHandle, archive::kNoHandle, r, "bench");
        whole = whole && !u.m_entry_truncated;
    });
    const double mb = all.size() / 1048576.0;
    std::printf("Inflate of %.1f MB (%.1f MB deflated), best of %d:\n", mb, packed.size() / 1048576.0, kRuns);
    std::printf("  ours        %8.1f ms  %7.1f MB/s%s\n  python zlib %8.1f ms  %7.1f MB/s\n  ratio ours/zlib %.2f\n",
                inflate_ms, mb / (inflate_ms / 1000), whole ? "" : " (NOT WHOLE)", py_ms, mb / (py_ms / 1000),
                inflate_ms / py_ms);
    fs::remove_all(dir);
    return 0;
}
