// Fuzz entry of UnPack over RAR, ACE and cabinet archives: the extractors' pre-scans and our outside libraries
// (and unace behind one of them) read the bytes; nothing may land beside the target or stay in it half-made.
// Built for libFuzzer with clang (VESK_FUZZ=ON); otherwise main() below runs the seeds and mutations of them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/archive/fuzz/fuzz_box.h"
#include "tests/archive/support/ace_test_writer.h"
#include "tests/archive/support/cab_test_writer.h"
#include "tests/archive/support/rar_test_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzbox::UnpackOne(data, size, false);
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    // Seeds: the RAR and cabinet fixtures of the folder given, and stored archives of the tests' writers, whose
    // mutations reach the libraries' data paths.
    std::vector<std::vector<std::uint8_t>> seeds;
    if (argc > 1)
        seeds = fuzzbox::ReadSeeds(argv[1], {".rar", ".cab", ".ace"});
    const std::string text = "AREA:NET\r\nHello, this is a test packet with some words words words.\r\n";
    const std::vector<std::uint8_t> plain(text.begin(), text.end());
    for (const bool rar5 : {false, true})
        seeds.push_back(
            archivetest::WriteTestRar({{"A.PKT", plain}, {"SUB\\B.PKT", plain}, {"SUB", {}, true}}, {rar5, 0}).front());
    seeds.push_back(archivetest::WriteTestAce({{"A.PKT", plain}, {"SUB", {}, true}, {"SUB\\B.PKT", plain}}));
    seeds.push_back(archivetest::WriteTestCab({{"A.PKT", plain}, {"SUB\\B.PKT", plain}}).front());
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 400;
    const long runs = fuzzbox::RunSeeds(seeds, rounds, 4321, LLVMFuzzerTestOneInput);
    std::printf("arclibs_fuzz: %ld inputs\n", runs);
    return 0;
}
#endif
