// Fuzz entry of UnPack: any bytes as an archive, extracted into a fresh folder; nothing may appear beside it.
// Built for libFuzzer with clang (VESK_FUZZ=ON); otherwise main() below runs the seeds and mutations of them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "archive/export/guarded.h"
#include "archive/export/unpack_call.h"
#include "tests/archive/fuzz/mutate.h"
#include "tests/archive/support/legacy_zip_writer.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Box()
{
    static const fs::path box = [] {
        // Each input creates and removes a few files: on a memory file system when there is one.
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::temp_directory_path();
        return base / ("vesk-unpack-fuzz-" + std::to_string(getpid()));
    }();
    return box;
}

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "unpack_fuzz: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The folder lives for one input, so no run leaves it behind, however it ends.
    fs::create_directories(Box());
    const fs::path archive = Box() / "in.zip";
    const fs::path target = Box() / "out" / "deeper";
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Every other input goes through the list pass instead of the extraction.
    static unsigned count = 0;
    const fs::path list = Box() / "out" / "deeper" / "list.txt";
    const bool listing = (++count & 1) != 0;
    const std::int32_t result = archive::Guarded([&] {
        return archive::ExportState::Instance().UnPack(archive.c_str(), target.c_str(), "pw",
                                                       listing ? list.c_str() : nullptr, "*", "N");
    });
    (void)result;
    for (const auto& e : fs::directory_iterator(Box()))
        Check(e.path().filename() == "in.zip" || e.path().filename() == "out", "a file outside the target");
    for (const auto& e : fs::directory_iterator(Box() / "out"))
        Check(e.path().filename() == "deeper", "a file beside the target");
    std::error_code ec;
    fs::remove_all(Box(), ec);
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    // Seeds: the corpus folder given, plus archives of the test-only writer (stored, shrunk, reduced).
    std::vector<std::vector<std::uint8_t>> seeds;
    if (argc > 1) {
        for (const auto& e : fs::directory_iterator(argv[1])) {
            if (e.path().extension() == ".md")
                continue;
            std::ifstream in(e.path(), std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    const std::string text = "AREA:NET\r\nHello, this is a test packet with some words words words.\r\n";
    const std::vector<std::uint8_t> plain(text.begin(), text.end());
    for (std::uint16_t method : {0, 1, 2, 5}) {
        archivetest::ZipTestEntry e;
        e.name = "A.PKT";
        e.method = method;
        e.plain = plain;
        e.packed = method == 0   ? plain
                   : method == 1 ? archivetest::ShrinkEncode(plain)
                                 : archivetest::ReduceEncode(plain, method - 1);
        seeds.push_back(archivetest::WriteTestZip({e}));
    }
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 400;
    std::mt19937 rng(12345);
    long runs = 0;
    for (const auto& seed : seeds) {
        LLVMFuzzerTestOneInput(seed.data(), seed.size());
        ++runs;
        for (int r = 0; r < rounds; ++r) {
            const std::vector<std::uint8_t> m = fuzzsupport::Mutate(seed, rng);
            LLVMFuzzerTestOneInput(m.data(), m.size());
            ++runs;
        }
    }
    std::printf("unpack_fuzz: %ld inputs\n", runs);
    return 0;
}
#endif
