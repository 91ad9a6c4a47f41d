#include "tests/tools/session_tool_zmodem.h"

#include "mailer/protocols/zmodem/zmodem_frame.h"
#include "mailer/protocols/zmodem/zmodem_library_engine.h"
#include "mailer/protocols/zmodem/zmodem_receiver.h"
#include "mailer/protocols/zmodem/zmodem_sender.h"
#include "mailer/protocols/zmodem/zmodem_session.h"
#include "mailer/transfer/carrier_line.h"
#include "platform/zmodemlib/zmodem_library.h"

namespace sessiontool {

namespace {

namespace zl = platform::zmodemlib;

// The events the library reports, one report line each.
zl::ProgressHook RecordingHook(std::vector<std::string>& report)
{
    return [&report](platform::serial::Port, int event, std::int64_t position, zl::ZModemFileInfo& file) {
        if (event != zl::kEventProgress)
            report.push_back("event: " + std::to_string(event) + " " + file.name + " " + std::to_string(position));
        return zl::kHookGoOn;
    };
}

}  // namespace

mailer::TransferOutcome RunZModemSession(const mailer::TransferRequest& request,
                                         const mailer::RemoteSessionData& remote)
{
    return mailer::ZModemSession(request, remote);
}

int RunZModemMode(const std::string& mode, platform::serial::Port port, const std::vector<mailer::OutgoingFile>& files,
                  const std::string& outbound, const std::string& into, bool small_blocks,
                  std::vector<std::string>& report)
{
    if (mode == "zsend" || mode == "zrecv") {
        mailer::CarrierLine line(port);
        mailer::ZModemLink link(line);
        mailer::ZEnd end;
        if (mode == "zsend") {
            mailer::SessionSendFiles sending(files, outbound);
            mailer::ZModemSender sender(link, sending, small_blocks ? 1024 : mailer::kZModemMaxBlock);
            end = sender.Run();
            for (const std::string& p : sending.SentPaths())
                report.push_back("sent: " + p);
        } else {
            mailer::SessionReceiveFiles receiving;
            mailer::ZModemReceiver receiver(link, receiving);
            end = receiver.Run();
        }
        report.push_back("exit: " + std::to_string(end.code));
        return end.code == 0 ? 0 : 1;
    }
    mailer::InstallZModemLibrary();
    const zl::ProgressHook hook = RecordingHook(report);
    int status = 0;
    if (mode == "libsend") {
        std::vector<std::string> entries;
        for (const mailer::OutgoingFile& f : files)
            entries.push_back((f.delete_after_send ? "+" : "") + f.path);
        status = zl::ZModemSend(port, entries, hook, small_blocks);
    } else {
        std::string directory = into;
        status = zl::ZModemReceive(port, directory, hook, 0);
        report.push_back("text: " + directory);
    }
    report.push_back("status: " + std::to_string(status));
    return status >= 0 ? 0 : 1;
}

}  // namespace sessiontool
