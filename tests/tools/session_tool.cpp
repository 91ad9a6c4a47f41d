// Runs our side of a transfer on a tty, or on standard input and output, for the peer tests and benchmarks
// against other mailers and ZModem programs. The station is the data folder given (vesk.ini: identity, bosses,
// folders); received files land in its inbound, what happened goes to the report file, the mailer log lines to
// standard error.
//
// usage: session_tool MODE --data DIR (--device TTY | --stdio) [options] [FILE...]
//   call      the calling side's EMSI handshake, then Hydra or ZModem as the codes say, sending the FILEs
//             [--address OWN] [--password PW] [--no-hydra] [--no-zedzap] [--outbound DIR]
//   zsend     our ZModem sender alone, sending the FILEs [--outbound DIR]
//   zrecv     our ZModem receiver alone, into the inbound
//   libsend   the protocol library's ZModemSend of the FILEs [--small-blocks]
//   librecv   the protocol library's ZModemReceive into --into DIR
//   common:   [--level N] [--lock-dir DIR] [--report FILE]
// exit: 0 success, 1 the transfer failed, 2 the handshake failed, 3 bad arguments or no line
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/logs/mailer_log.h"
#include "core/logs/status_channel.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailer/emsi/emsi_caller.h"
#include "mailer/emsi/session_traces.h"
#include "mailer/protocols/hydra/hydra_session.h"
#include "mailer/transfer/session_log.h"
#include "platform/serial/com_port.h"
#include "platform/serial/descriptor_line.h"
#include "platform/serial/library_owner.h"
#include "platform/serial/uucp_lock.h"
#include "tests/tools/session_tool_zmodem.h"

namespace {

namespace ps = platform::serial;

constexpr ps::Port kPort = 0;
constexpr int kSettleMs = 500;

struct Options
{
    std::string mode;
    std::string data;
    std::string device;
    bool stdio = false;
    std::string address;
    std::string password;
    bool no_hydra = false;
    bool no_zedzap = false;
    bool small_blocks = false;
    std::string outbound;
    std::string into;
    int level = 0;
    std::string lock_dir;
    std::string report;
    std::vector<std::string> files;
};

class StderrReceiver final : public core::StatusReceiver
{
public:
    int OnStatusCommand(const std::string& text) override
    {
        constexpr std::string_view kLine = "MAILER_ADD_LISTBOX ";
        if (text.starts_with(kLine))
            std::cerr << "session_tool: " << text.substr(kLine.size()) << std::endl;
        return 1;
    }
};

bool Parse(int argc, char** argv, Options& o)
{
    if (argc < 2)
        return false;
    o.mode = argv[1];
    const std::pair<const char*, std::string*> texts[] = {
        {"--data", &o.data},         {"--device", &o.device}, {"--address", &o.address},   {"--password", &o.password},
        {"--lock-dir", &o.lock_dir}, {"--report", &o.report}, {"--outbound", &o.outbound}, {"--into", &o.into},
    };
    const std::pair<const char*, bool*> flags[] = {{"--stdio", &o.stdio},
                                                   {"--no-hydra", &o.no_hydra},
                                                   {"--no-zedzap", &o.no_zedzap},
                                                   {"--small-blocks", &o.small_blocks}};
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        bool known = false;
        for (const auto& [name, target] : texts) {
            if (a == name && i + 1 < argc) {
                *target = argv[++i];
                known = true;
            }
        }
        for (const auto& [name, target] : flags) {
            if (a == name)
                *target = known = true;
        }
        if (a == "--level" && i + 1 < argc) {
            o.level = std::atoi(argv[++i]);
            known = true;
        }
        if (!known) {
            if (a.starts_with("--"))
                return false;
            o.files.push_back(a);
        }
    }
    const bool modes =
        o.mode == "call" || o.mode == "zsend" || o.mode == "zrecv" || o.mode == "libsend" || o.mode == "librecv";
    return modes && !o.data.empty() && o.stdio == o.device.empty();
}

std::vector<mailer::OutgoingFile> Files(const Options& o)
{
    std::vector<mailer::OutgoingFile> files;
    for (const std::string& f : o.files)
        files.push_back({f, false});
    return files;
}

void WriteReport(const Options& o, const std::vector<std::string>& lines)
{
    if (o.report.empty())
        return;
    std::ofstream out(o.report);
    for (const std::string& line : lines)
        out << line << "\n";
}

std::vector<std::string> OutcomeLines(const std::string& protocol, const mailer::TransferOutcome& t)
{
    std::vector<std::string> lines = {"protocol: " + protocol, "result: " + std::to_string(t.result),
                                      "status: " + t.status_text};
    for (const std::string& p : t.sent_paths)
        lines.push_back("sent: " + p);
    return lines;
}

int Call(const Options& o)
{
    mailer::EmsiLink link(kPort);
    mailer::RemoteSessionData remote;
    mailer::CallerHandshake h;
    h.password = o.password;
    h.own_address = o.address;
    h.no_hydra = o.no_hydra;
    h.no_zedzap = o.no_zedzap;
    const mailer::EmsiResult emsi = mailer::RunCallingHandshake(link, h, remote);
    if (emsi != mailer::EmsiResult::Complete) {
        WriteReport(o, {std::string("emsi: ") + mailer::EmsiResultName(emsi)});
        return 2;
    }
    ps::ComSleep(kPort, kSettleMs);
    ps::ComClearBuffer(kPort, ps::kTransmitBuffer);
    ps::ComClearBuffer(kPort, ps::kReceiveBuffer);
    mailer::TransferRequest request{kPort, Files(o), o.outbound};
    std::vector<std::string> lines = {"emsi: complete", "codes: " + remote.compat_codes};
    mailer::TransferOutcome t;
    std::string protocol;
    if (!o.no_hydra && remote.HasCompatCode("HYD")) {
        protocol = "hydra";
        t = mailer::HydraSession(request, remote);
    } else if (remote.HasCompatCode("ZAP") || remote.HasCompatCode("ZMO")) {
        protocol = "zmodem";
        request.max_block = !o.no_zedzap && remote.HasCompatCode("ZAP") ? 8192 : 1024;
        t = sessiontool::RunZModemSession(request, remote);
    } else {
        protocol = "none";
    }
    const std::vector<std::string> more = OutcomeLines(protocol, t);
    lines.insert(lines.end(), more.begin(), more.end());
    WriteReport(o, lines);
    const bool ok = protocol == "hydra" ? t.result == 1 : t.result == 0;
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!Parse(argc, argv, o)) {
        std::cerr << "usage: session_tool call|zsend|zrecv|libsend|librecv --data DIR (--device TTY | --stdio) "
                     "[--address OWN] [--password PW] [--no-hydra] [--no-zedzap] [--outbound DIR] [--into DIR] "
                     "[--small-blocks] [--level N] [--lock-dir DIR] [--report FILE] [FILE...]\n";
        return 3;
    }
    std::signal(SIGPIPE, SIG_IGN);
    core::SetProfileFileName(o.data + "/vesk.ini");
    core::LoadBasePaths(o.data);
    core::SetDiagnosticLevel(o.level);
    StderrReceiver receiver;
    core::SetStatusReceiver(&receiver);
    ps::SetLibraryLog([](std::string_view text) { core::MailerLogLine(text); });
    if (!o.lock_dir.empty())
        ps::SetLockDirectory(o.lock_dir);

    if (o.stdio) {
        auto line = std::make_unique<ps::DescriptorLine>(STDIN_FILENO, STDOUT_FILENO, false);
        (void)line->Configure(ps::LineSettings{});
        ps::ComAttachLine(kPort, std::move(line));
    } else {
        ps::SetPortDeviceResolver([&](int) { return o.device; });
        if (!ps::ComOpenPort(kPort)) {
            std::cerr << "session_tool: " << ps::ComLastError(kPort) << "\n";
            return 3;
        }
    }

    int code = 1;
    if (o.mode == "call") {
        code = Call(o);
    } else {
        std::vector<std::string> lines;
        code = sessiontool::RunZModemMode(o.mode, kPort, Files(o), o.outbound, o.into, o.small_blocks, lines);
        WriteReport(o, lines);
    }
    ps::ComClosePort(kPort);
    mailer::CloseByteTraces();
    mailer::CloseSessionLog();
    core::SetStatusReceiver(nullptr);
    return code;
}
