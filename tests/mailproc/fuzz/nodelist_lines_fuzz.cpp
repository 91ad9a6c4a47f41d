// Fuzz entry of the nodelist's line readers: any bytes as a list file, each line through the parsers of the four
// kinds of lists and the record a look-up fills from it, and the file through the CRC check. With libFuzzer
// (VESK_LIBFUZZER) this is the fuzz target; otherwise main() runs it over its seeds and mutations of them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/address/node_info.h"
#include "mailproc/nodelist/node_records.h"
#include "mailproc/nodelist/nodelist_crc.h"
#include "mailproc/nodelist/nodelist_parsers.h"
#include "tests/mailproc/fuzz/nodelist_fuzz_station.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (std::int32_t type = 0; type <= 3; ++type) {
        mailproc::ListCursor cursor;
        std::string_view rest = bytes;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            const std::string_view line = rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1);
            rest.remove_prefix(line.size());
            (void)mailproc::ParseListLine(type, line, cursor);
            if (cursor.name.size() > 35)
                std::abort();
            core::NodeInfo info;
            mailproc::FillFromNodelistLine(line, info);
            // Whatever the line holds, the record fits the fields of the private-node file.
            const core::NodeInfo round = core::DecodeNodeInfo(core::EncodeNodeInfo(info));
            if (info.rest.size() > 76 || round.sysop != info.sysop.substr(0, round.sysop.size()))
                std::abort();
        }
    }
    // The check agrees with the CRC of the bytes and the value the first line states.
    const std::string path = nlfuzz::NodelistDir() + "/NODELIST.123";
    nlfuzz::WriteBytes(path, bytes);
    const auto stated = mailproc::StatedNodelistCrc(bytes, "123");
    const bool match = stated && *stated == mailproc::NodelistBodyCrc(bytes);
    if (mailproc::CheckNodelistCrc(path) != (match ? 1 : 0))
        std::abort();
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    const std::string body = "Zone,2,Zone_Two,Europe,Zone_Coordinator,7-1-1,33600,CM,XA\r\n"
                             "Host,5020,Moscow_Net,Moscow,Net_Coord,7-495-1,33600,CM,XA\r\n"
                             ",1,Node_One,Moscow,Ivan_Petrov,7-495-1111,33600,CM,XA,V34\r\n"
                             "Pvt,102,Private_BBS,Moscow,Ivan_Sidorov,-Unpublished-,300\r\n"
                             "Point,1,Point_One,Moscow,Ivanka_Point,7-495-1041,9600\r\n\x1a";
    // The header states the CRC of the body, so that the check's matching way is a seed too.
    char head[96];
    std::snprintf(head, sizeof head, ";A Test Nodelist for Friday, May 3, 2024 -- Day number 123 : %05u\r\n",
                  static_cast<unsigned>(mailproc::NodelistBodyCrc("x\r\n" + body)));
    const std::string list = std::string(head) + body;
    const std::string pointlist = "Boss,2:5020/1\r\n,1,Point_One,Moscow,Anna,-Unpublished-,300,MO\r\n"
                                  "Host,5020,x,y,z,-,300\r\nHub,1,a,b,c,-,300\r\nPoint,7,P,T,S,-,300\r\n";
    const std::string long_fields =
        "," + std::string(300, '9') + "," + std::string(200, 'N') + ",,,,," + std::string(400, 'F') + "\n,,,\n,1\n";
    return nlfuzz::RunDriver(argc, argv, {list, pointlist, long_fields}, LLVMFuzzerTestOneInput);
}
#endif
