// Runs one side of the EMSI handshake on a tty, or on its standard input and output, for the peer tests
// against other mailers. The station is the data folder given (its vesk.ini holds identity and bosses); what
// the other side showed goes to the report file, the mailer log lines to standard error.
//
// usage: emsi_tool call|answer --data DIR (--device TTY | --stdio) [--address OWN] [--password PW]
//                  [--no-hydra] [--no-zedzap] [--humans] [--level N] [--lock-dir DIR] [--linger MS]
//                  [--report FILE]
// exit: 0 complete, 1 refused, 2 any other end, 3 bad arguments or no line
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

#include "core/logs/mailer_log.h"
#include "core/logs/status_channel.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailer/emsi/emsi_answerer.h"
#include "mailer/emsi/emsi_caller.h"
#include "mailer/emsi/session_traces.h"
#include "platform/serial/com_port.h"
#include "platform/serial/descriptor_line.h"
#include "platform/serial/library_owner.h"
#include "platform/serial/uucp_lock.h"

namespace {

namespace ps = platform::serial;

constexpr ps::Port kPort = 0;

struct Options
{
    bool call = false;
    std::string data;
    std::string device;
    bool stdio = false;
    std::string address;
    std::string password;
    bool no_hydra = false;
    bool no_zedzap = false;
    bool humans = false;
    int level = 0;
    std::string lock_dir;
    int linger_ms = 2000;
    std::string report;
};

class StderrReceiver final : public core::StatusReceiver
{
public:
    int OnStatusCommand(const std::string& text) override
    {
        constexpr std::string_view kLine = "MAILER_ADD_LISTBOX ";
        if (text.starts_with(kLine))
            std::cerr << "emsi_tool: " << text.substr(kLine.size()) << std::endl;
        return 1;
    }
};

bool Parse(int argc, char** argv, Options& o)
{
    if (argc < 2 || (std::string(argv[1]) != "call" && std::string(argv[1]) != "answer"))
        return false;
    o.call = std::string(argv[1]) == "call";
    const std::pair<const char*, std::string*> texts[] = {
        {"--data", &o.data},         {"--device", &o.device},     {"--address", &o.address},
        {"--password", &o.password}, {"--lock-dir", &o.lock_dir}, {"--report", &o.report},
    };
    const std::pair<const char*, int*> numbers[] = {{"--level", &o.level}, {"--linger", &o.linger_ms}};
    const std::pair<const char*, bool*> flags[] = {
        {"--stdio", &o.stdio}, {"--no-hydra", &o.no_hydra}, {"--no-zedzap", &o.no_zedzap}, {"--humans", &o.humans}};
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        bool known = false;
        for (const auto& [name, target] : texts) {
            if (a == name && i + 1 < argc) {
                *target = argv[++i];
                known = true;
            }
        }
        for (const auto& [name, target] : numbers) {
            if (a == name && i + 1 < argc) {
                *target = std::atoi(argv[++i]);
                known = true;
            }
        }
        for (const auto& [name, target] : flags) {
            if (a == name)
                *target = known = true;
        }
        if (!known)
            return false;
    }
    return !o.data.empty() && o.stdio == o.device.empty();
}

void WriteReport(const std::string& path, mailer::EmsiResult result, const mailer::RemoteSessionData& r)
{
    if (path.empty())
        return;
    std::ofstream out(path);
    out << "result: " << mailer::EmsiResultName(result) << "\n"
        << "main: " << r.main_aka.zone << ":" << r.main_aka.net << "/" << r.main_aka.node << "." << r.main_aka.point
        << "\n";
    for (const std::string& aka : r.akas)
        out << "aka: " << aka << "\n";
    out << "system: " << r.system_name << "\n"
        << "location: " << r.location << "\n"
        << "sysop: " << r.sysop << "\n"
        << "phone: " << r.phone << "\n"
        << "mailer: " << r.mailer << "\n"
        << "codes: " << r.compat_codes << "\n"
        << "link: " << r.link_codes << "\n";
}

// Keeps the line up after the handshake for a while, as the transfer would, so the other side's last
// packets are read and its last ones to us get through.
void Linger(int milliseconds)
{
    const std::int64_t until = ps::ComClockMs(kPort) + milliseconds;
    std::uint8_t b = 0;
    while (ps::ComCarrier(kPort) && ps::ComClockMs(kPort) < until)
        (void)ps::ComReadByteTimeout(kPort, b, 100);
    (void)ps::ComDrain(kPort, 2000);
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!Parse(argc, argv, o)) {
        std::cerr << "usage: emsi_tool call|answer --data DIR (--device TTY | --stdio) [--address OWN] "
                     "[--password PW] [--no-hydra] [--no-zedzap] [--humans] [--level N] [--lock-dir DIR] "
                     "[--linger MS] [--report FILE]\n";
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
        (void)line->Configure(ps::LineSettings{});  // raw, when it is a tty
        ps::ComAttachLine(kPort, std::move(line));
    } else {
        ps::SetPortDeviceResolver([&](int) { return o.device; });
        if (!ps::ComOpenPort(kPort)) {
            std::cerr << "emsi_tool: " << ps::ComLastError(kPort) << "\n";
            return 3;
        }
    }

    mailer::EmsiLink link(kPort);
    mailer::RemoteSessionData remote;
    mailer::EmsiResult result;
    if (o.call) {
        mailer::CallerHandshake h;
        h.password = o.password;
        h.own_address = o.address;
        h.no_hydra = o.no_hydra;
        h.no_zedzap = o.no_zedzap;
        result = mailer::RunCallingHandshake(link, h, remote);
    } else {
        mailer::AnswerHandshake h;
        h.humans_allowed = o.humans;
        result = mailer::RunAnsweringHandshake(link, h, remote);
    }
    Linger(o.linger_ms);
    ps::ComClosePort(kPort);
    mailer::CloseByteTraces();
    mailer::CloseEmsiTrace();
    WriteReport(o.report, result, remote);
    std::cerr << "emsi_tool: " << mailer::EmsiResultName(result) << std::endl;
    core::SetStatusReceiver(nullptr);
    return result == mailer::EmsiResult::Complete ? 0 : result == mailer::EmsiResult::Refused ? 1 : 2;
}
