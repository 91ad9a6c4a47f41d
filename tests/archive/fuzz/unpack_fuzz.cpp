// Fuzz entry of UnPack: any bytes as an archive, extracted into a fresh folder; nothing may appear beside it.
// Built for libFuzzer with clang (VESK_FUZZ=ON); otherwise main() below runs the seeds and mutations of them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/archive/fuzz/fuzz_box.h"
#include "tests/archive/support/legacy_zip_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Every other input goes through the list pass instead of the extraction.
    static unsigned count = 0;
    fuzzbox::UnpackOne(data, size, (++count & 1) != 0);
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    // Seeds: the corpus folder given, plus archives of the test-only writer (stored, shrunk, reduced).
    std::vector<std::vector<std::uint8_t>> seeds;
    if (argc > 1)
        seeds = fuzzbox::ReadSeeds(argv[1], {});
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
    const long runs = fuzzbox::RunSeeds(seeds, rounds, 12345, LLVMFuzzerTestOneInput);
    std::printf("unpack_fuzz: %ld inputs\n", runs);
    return 0;
}
#endif
