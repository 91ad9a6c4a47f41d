// Fuzz entry of the handshakes' receive loops: any bytes from the other side, to our calling and to our
// answering side in turn, over the in-process pair on its virtual clock. The first part comes at once, the
// rest once our side has sent its first packet; whatever comes, each side ends within its time limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/logs/mailer_log.h"
#include "mailer/emsi/emsi_answerer.h"
#include "mailer/emsi/emsi_caller.h"
#include "platform/serial/com_port.h"
#include "platform/serial/line_pair.h"
#include "tests/mailer/fuzz/emsi_fuzz_seeds.h"
#include "tests/mailer/fuzz/fuzz_station.h"

namespace {

namespace ps = platform::serial;

constexpr ps::Port kPort = 30;
// Calling: 1 s settling, 40 s for the request, 60 s for the exchange and one packet read past it.
constexpr std::int64_t kLongestHandshakeMs = 130000;

// A station of its own, its logs switched off so the rounds do not grow files.
void SetUpStation()
{
    static const fuzzdriver::FuzzStation station("vesk-emsi-fuzz",
                                                 "[Common]\r\nSystemName=Fuzz\r\n[Logs]\r\nMailerLog=0\r\n"
                                                 "[Bosses]\r\nBoss0=B;2:999/2;;;2:999/1.1;SECRET\r\n");
}

void RunSide(bool call, std::string_view bytes)
{
    const std::size_t split = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % (bytes.size() + 1);
    const std::string first(bytes.substr(0, split));
    const std::string rest(bytes.substr(split));
    ps::LinePair pair;
    ps::ComAttachLine(kPort, pair.TakeEnd(0));
    bool sent_rest = false;
    std::string heard;
    pair.SetScript(1, [&](ps::ScriptedPeer& peer, std::string_view arrived) {
        heard.append(arrived);
        if (!sent_rest &&
            (heard.find("**EMSI_DAT") != std::string::npos || heard.find("**EMSI_REQ") != std::string::npos)) {
            sent_rest = true;
            peer.Send(rest, 10);
        }
        if (heard.size() > 64)
            heard.erase(0, heard.size() - 64);
    });
    pair.SendAt(1, 0, first);
    mailer::EmsiLink link(kPort);
    mailer::RemoteSessionData remote;
    if (call)
        (void)mailer::RunCallingHandshake(link, {"SECRET", "2:999/1", false, false}, remote);
    else
        (void)mailer::RunAnsweringHandshake(link, {true}, remote);
    ps::ComClosePort(kPort);
    if (pair.NowMs() > kLongestHandshakeMs || remote.akas.size() > mailer::kMaxRemoteAkas)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SetUpStation();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RunSide(true, bytes);
    RunSide(false, bytes);
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    return emsifuzz::RunDriver(argc, argv, LLVMFuzzerTestOneInput);
}
#endif
