// Fuzz entry of the nodediff updater: any bytes as an old list and a nodediff ("\n--\n" between them), merged
// and put in place as the updater does. A new edition is kept only when its CRC matches; else the old list stays
// as it was. With libFuzzer (VESK_LIBFUZZER) this is the fuzz target; otherwise main() runs it over its seeds
// and mutations of them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "mailproc/nodelist/nodediff_apply.h"
#include "mailproc/nodelist/nodelist_crc.h"
#include "tests/mailproc/fuzz/nodelist_fuzz_station.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    const std::vector<std::string> parts =
        nlfuzz::SplitParts(std::string_view(reinterpret_cast<const char*>(data), size), 2);
    const std::string dir = nlfuzz::NodelistDir();
    for (const auto& entry : fs::directory_iterator(dir))
        fs::remove_all(entry.path());
    const std::string old_list = dir + "/NODELIST.001";
    const std::string diff = dir + "/NODEDIFF.008";
    const std::string next = dir + "/NODELIST.008";
    nlfuzz::WriteBytes(old_list, parts[0]);
    nlfuzz::WriteBytes(diff, parts[1]);
    std::string merged;
    (void)mailproc::MergeNodediff(old_list, diff, merged);
    if (mailproc::ApplyNodediff(old_list, diff) == 1) {
        if (!fs::exists(next) || fs::exists(diff) || mailproc::CheckNodelistCrc(next) != 1)
            std::abort();
    } else if (nlfuzz::ReadBytes(old_list) != parts[0] || fs::exists(next)) {
        std::abort();
    }
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    // A list, and a diff whose new edition states its right CRC (made with the CRC of the new body).
    const std::string list =
        ";A Test Nodelist -- Day number 001 : 00000\r\n;S old\r\n,1,A,B,C,D,300\r\n,2,E,F,G,H,300\r\n";
    const std::string diff = ";A Test Nodelist -- Day number 001 : 00000\r\nD 2\r\nA 1\r\n"
                             ";A Test Nodelist -- Day number 008 : 00000\r\nC 1\r\nD 1\r\nA 1\r\n,3,I,J,K,L,300\r\n";
    const std::string updown = list + "\n--\n" + "X\r\nC 99999\r\nD 99999\r\nA 99999\r\n\x1a";
    return nlfuzz::RunDriver(argc, argv, {list + "\n--\n" + diff, updown, "\n--\nA 1\r\n"}, LLVMFuzzerTestOneInput);
}
#endif
