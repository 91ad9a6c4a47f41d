// Fuzz entry of the echo list reader: any bytes as a boss's echo list file. Every entry it gives must be fit for a
// line of its own in an areafix mail: a tag without blanks or control characters, no longer than a read line.
// With libFuzzer (VESK_LIBFUZZER) this is the fuzz target; otherwise main() runs it over seed lists and a fixed
// number of mutations of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/msgbase/boss_lookup.h"
#include "mailproc/areafix/echo_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const mailproc::EchoListLine& line : mailproc::ParseEchoList(bytes)) {
        if (line.tag.empty() || line.tag.size() > core::kEchoListLineMax)
            std::abort();
        for (const char c : line.tag)
            if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F)
                std::abort();
        if (line.description.find('\n') != std::string::npos || line.description.size() > core::kEchoListLineMax)
            std::abort();
    }
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
    const std::vector<std::string> seeds = {
        "FIDO.NODELIST,\"Nodelists of zone 2\"\r\nSU.GENERAL  General talk\r\nXX\r\nLINUX.TALK\tLinux\t \r\n",
        "\"quoted\",TAG\r\n,\"empty tag\"\nA\x01"
        "B description\nTAG \"unclosed\nRU.\xE8\xE7 \xCE\xEF\xE8\xF1\xE0\xED\xE8\xE5\n",
        std::string(400, 'T') + " long\n" + std::string(297, 'U') + "\n",
    };
    std::mt19937 rng(20261228);
    for (const auto& seed : seeds)
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    const char pieces[] = {'\r', '\n', '\t', ' ', ',', '"', '\x01', '\0', '\x7F'};
    for (int i = 0; i < rounds; ++i) {
        std::string b = seeds[rng() % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits && !b.empty(); ++e) {
            switch (rng() % 4) {
            case 0: b[rng() % b.size()] = static_cast<char>(rng()); break;
            case 1: b.resize(rng() % b.size()); break;
            case 2: b.insert(b.begin() + static_cast<long>(rng() % b.size()), pieces[rng() % sizeof pieces]); break;
            default: b += "AREA." + std::string(rng() % 300, 'z') + ",\"d\"\n"; break;
            }
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
    }
    return 0;
}
#endif
