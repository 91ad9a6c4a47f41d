#pragma once
// Fuzz entry of one extractor: any bytes as an archive of its format, extracted by the component into a fresh
// folder; nothing may appear beside it. Built for libFuzzer with clang (VESK_FUZZ=ON); otherwise the driver runs
// the seeds of the corpus folder with the format's extensions and mutations of them.
//
// Seeds (A.PKT, B.TXT and sub/C.PKT: a short packet, 1.7 KB of words, 200 random bytes):
//   tar_gnu.tar, tar_pax.tar     tar --format=gnu -b1 -cf (A.PKT sub), tar --format=pax -b1 -cf (B.TXT)
//   gzip_named.gz, gzip_two.gz   gzip -9 -N -c B.TXT; (gzip -c A.PKT; gzip -n -c B.TXT)
//   compress_b12.Z               compress -b12 -c B.TXT
//   arj_m1.arj, arj_m4.arj       arj a -y -m1 (all three), -m4 (B.TXT A.PKT); arj_garbled.arj: -m1 -gpw B.TXT
//   lha_lh5.lzh, lha_lh6.lzh     jlha a1o5 (all three), a2o6 B.TXT; lha_level0.lzh: jlha a0o5 B.TXT
//   lha_lh1.lzh, zoo_*.zoo,      the writers of the format tests: lh1 and stored; ZOO LZW, stored in a folder,
//   bh_lzh_deflate.bh,           and LZH from jlha's lh5; BH LZH, deflate and stored; ARC methods 2, 5, 6, 7, 1
//   arc_methods.arc
//   arc_crunched.arc, arc_squashed.arc   arc a, arc aq (A.PKT B.TXT)
// Every extension's own list.* seed of this folder is a seed too.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "archive/core/arc_error.h"
#include "tests/archive/fuzz/mutate.h"

namespace extractorfuzz {

namespace fs = std::filesystem;

inline const fs::path& Box()
{
    static const fs::path box = [] {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::temp_directory_path();
        return base / ("vesk-extractor-fuzz-" + std::to_string(getpid()));
    }();
    return box;
}

inline void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "extractor fuzz: %s\n", what);
        std::abort();
    }
}

// One input through a fresh extractor of the type, the archive named with the extension (some formats take
// their output names from it).
template <class Extractor> int RunOne(const std::uint8_t* data, std::size_t size, const std::string& extension)
{
    // The folder lives for one input, so no run leaves it behind and no earlier process of the same number can
    // have left anything in it.
    std::error_code ec;
    fs::remove_all(Box(), ec);
    fs::create_directories(Box());
    const fs::path archive = Box() / ("in" + extension);
    const fs::path target = Box() / "out" / "deeper";
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    fs::create_directories(target);
    {
        Extractor x;
        x.ConfirmOverwrites = false;
        x.RestoreFileAttr = false;
        x.OnError = [](archive::TZipCommon*, const std::string&, const std::string&, const std::string&, std::int32_t) {
        };
        x.OnGetPassword = [](archive::TZipCommon*, const std::string&, std::string& pw, bool& again) {
            pw = "pw";
            again = true;
        };
        x.SetArchiveFile(archive.string());
        x.SetExtractDir(target.string());
        x.SetFileSpec({"*.*"});
        try {
            (void)x.Extract();
        } catch (const archive::E_RAISE&) {
            // An archive the extractor refuses as a whole.
        }
    }
    for (const auto& e : fs::directory_iterator(Box()))
        Check(e.path() == archive || e.path().filename() == "out", "a file outside the target");
    for (const auto& e : fs::directory_iterator(Box() / "out"))
        Check(e.path().filename() == "deeper", "a file beside the target");
    fs::remove_all(Box(), ec);
    return 0;
}

// The driver without libFuzzer: the corpus seeds with the extensions, each cut short and with bytes changed.
inline int Drive(int argc, char** argv, const std::vector<std::string>& extensions,
                 int (*one)(const std::uint8_t*, std::size_t))
{
    std::vector<std::vector<std::uint8_t>> seeds;
    if (argc > 1) {
        for (const auto& e : fs::directory_iterator(argv[1])) {
            bool wanted = false;
            for (const auto& x : extensions)
                wanted = wanted || e.path().extension() == x;
            if (!wanted)
                continue;
            std::ifstream in(e.path(), std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    Check(!seeds.empty(), "no seeds");
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 400;
    std::mt19937 rng(4711);
    long runs = 0;
    for (const auto& seed : seeds) {
        one(seed.data(), seed.size());
        ++runs;
        for (int r = 0; r < rounds; ++r) {
            const std::vector<std::uint8_t> m = fuzzsupport::Mutate(seed, rng);
            one(m.data(), m.size());
            ++runs;
        }
    }
    std::error_code ec;
    fs::remove_all(Box(), ec);
    std::printf("extractor fuzz: %ld inputs\n", runs);
    return 0;
}

}  // namespace extractorfuzz
