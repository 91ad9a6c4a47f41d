// Fuzz entry of ZModem's header and subpacket readers: any bytes from the other side over the in-process pair
// on its virtual clock, read as headers and, after a header that has data, as a subpacket (as the ZFILE data
// when it is one), until the line falls silent. The reads end, subpackets keep to their limit and ZFILE names
// to theirs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "mailer/protocols/zmodem/zfile_info.h"
#include "mailer/protocols/zmodem/zmodem_frame.h"
#include "mailer/transfer/carrier_line.h"
#include "mailer/transfer/session_log.h"
#include "platform/serial/com_port.h"
#include "platform/serial/line_pair.h"
#include "tests/mailer/fuzz/corpus_driver.h"
#include "tests/mailer/fuzz/fuzz_station.h"

namespace {

namespace ps = platform::serial;

constexpr ps::Port kPort = 31;
constexpr int kMaxReads = 256;
constexpr std::size_t kMaxData = 1024;

bool HasData(int header)
{
    return header == mailer::kZFile || header == mailer::kZData || header == mailer::kZCommand ||
           header == mailer::kZSInit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A station of its own for the session log, which each round deletes.
    static const fuzzdriver::FuzzStation station("vesk-zmodem-fuzz", "[Common]\r\nSystemName=Fuzz\r\n");
    ps::LinePair pair;
    ps::ComAttachLine(kPort, pair.TakeEnd(0));
    pair.SetScript(1, [](ps::ScriptedPeer&, std::string_view) {});
    pair.SendAt(1, 0, std::string_view(reinterpret_cast<const char*>(data), size));
    {
        mailer::CarrierLine line(kPort);
        mailer::ZModemLink link(line);
        std::vector<std::uint8_t> out;
        int reads = 0;
        for (; reads < kMaxReads; ++reads) {
            mailer::ZHeaderData h{};
            const int header = link.GetHeader(h);
            if (header == mailer::kZTimedOut || header == mailer::kZCarrierLost)
                break;
            if (!HasData(header))
                continue;
            const int end = link.ReadData(out, kMaxData, 0);
            if (out.size() > kMaxData)
                std::abort();
            if (end == mailer::kZTimedOut || end == mailer::kZCarrierLost)
                break;
            mailer::ZFileInfo info;
            if (header == mailer::kZFile && mailer::ParseZFileInfo(out, info) &&
                info.name.size() > mailer::kZFileMaxName)
                std::abort();
        }
        // Each read takes at least one byte or ends on the silence after them.
        if (reads > static_cast<int>(size) + 1)
            std::abort();
    }
    ps::ComClosePort(kPort);
    mailer::DeleteSessionLog();
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    return fuzzdriver::RunCorpusDriver(argc, argv,
                                       "*\x18\x18"
                                       "BA\r\n\x11\x13h",
                                       LLVMFuzzerTestOneInput);
}
#endif
