#pragma once
// Seeds of the EMSI fuzz targets and the mutation driver they share when built without libFuzzer: each
// round takes a seed and changes, cuts or widens a few bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace emsifuzz {

inline std::vector<std::string> Seeds()
{
    const std::string data = "{EMSI}{2:999/2@fidonet 2:999/2.1}{SECRET}{8N1,PUA}{HYD,ZAP,ZMO}{FE}{ifcico}{2.14}"
                             "{x}{TRAF}{A 1F}{MOH#}{100}{IDENT}{[Test ]] B][Now}}here][Sysop \\e4][00-0][33600][XA]}";
    const std::string dat = "**EMSI_DAT" + std::string("0084") + data.substr(0, 0x84) + "ABCD\r";
    return {
        data,
        "**EMSI_REQA77E\r**EMSI_ACKA490\r" + dat,
        "**EMSI_NAKEEC3\r**EMSI_REQA77E\r**EMSI_DATFFFF{EMSI}",
        "\x1b\x1b**EMSI_INQC816\r \r**EMSI_DAT0010{EMSI}{1:1/1}{}{}12",
    };
}

// argv[1] rounds (default 2000) over the seeds and their mutations.
template <class Target> int RunDriver(int argc, char** argv, Target target)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
    const std::vector<std::string> seeds = Seeds();
    std::mt19937 rng(20261227);
    for (const std::string& s : seeds)
        target(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    for (int i = 0; i < rounds; ++i) {
        std::string b = seeds[rng() % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits && !b.empty(); ++e) {
            switch (rng() % 5) {
            case 0: b[rng() % b.size()] = static_cast<char>(rng()); break;
            case 1: b.resize(rng() % b.size()); break;
            case 2: b.insert(rng() % b.size(), 1, "{}[]\\*\r"[rng() % 7]); break;
            case 3: b.insert(rng() % b.size(), b.substr(rng() % b.size(), 64)); break;
            default: b[rng() % b.size()] = "0123456789ABCDEF"[rng() % 16]; break;
            }
        }
        target(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
    }
    return 0;
}

}  // namespace emsifuzz
