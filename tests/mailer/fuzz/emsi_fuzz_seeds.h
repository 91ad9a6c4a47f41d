#pragma once
// Seeds of the EMSI fuzz targets and the mutation driver they share when built without libFuzzer.

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/mailer/fuzz/corpus_driver.h"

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
    fuzzdriver::RunMutations(argc > 1 ? std::atoi(argv[1]) : 2000, Seeds(), "{}[]\\*\r", target);
    return 0;
}

}  // namespace emsifuzz
