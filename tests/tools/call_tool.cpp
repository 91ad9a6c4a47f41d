// Runs one outgoing call of our station (CallSystem, as the mailer job makes it) for the peer tests: the station
// is the data folder given (vesk.ini: identity, bosses, folders, ComDevice1; modem.cfg), COM1 is the device its
// setting names. The call's answer and the addresses it served go to the report file, the mailer log lines to
// standard error.
//
// usage: call_tool --data DIR --number N --outbound DIR --address OWN [--password PW] [--no-hydra] [--no-zedzap]
//                  [--abort-after BYTES] [--level N] [--report FILE]
//   --abort-after  the operator's abort once that many bytes of a file went out
// exit: 0 when the call ran (whatever it answered), 3 bad arguments
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "core/logs/mailer_log.h"
#include "core/logs/status_channel.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailer/emsi/session_traces.h"
#include "mailer/lines/line_library_service.h"
#include "mailer/session/call_system.h"
#include "mailer/status/session_status.h"
#include "mailer/transfer/session_log.h"
#include "platform/serial/com_port.h"
#include "platform/serial/library_owner.h"

namespace {

class StderrReceiver final : public core::StatusReceiver
{
public:
    int OnStatusCommand(const std::string& text) override
    {
        constexpr std::string_view kLine = "MAILER_ADD_LISTBOX ";
        if (text.starts_with(kLine))
            std::cerr << "call_tool: " << text.substr(kLine.size()) << std::endl;
        return 1;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    std::string data, report;
    mailer::CallRequest request;
    long long abort_after = 0;
    int level = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--data" && more)
            data = argv[++i];
        else if (a == "--number" && more)
            request.number = argv[++i];
        else if (a == "--outbound" && more)
            request.outbound_directory = argv[++i];
        else if (a == "--address" && more)
            request.own_address = argv[++i];
        else if (a == "--password" && more)
            request.password = argv[++i];
        else if (a == "--report" && more)
            report = argv[++i];
        else if (a == "--abort-after" && more)
            abort_after = std::atoll(argv[++i]);
        else if (a == "--level" && more)
            level = std::atoi(argv[++i]);
        else if (a == "--no-hydra")
            request.no_hydra = true;
        else if (a == "--no-zedzap")
            request.no_zedzap = true;
        else {
            std::cerr << "call_tool: unknown argument " << a << "\n";
            return 3;
        }
    }
    if (data.empty() || request.number.empty() || request.outbound_directory.empty()) {
        std::cerr << "usage: call_tool --data DIR --number N --outbound DIR --address OWN [--password PW] "
                     "[--no-hydra] [--no-zedzap] [--abort-after BYTES] [--level N] [--report FILE]\n";
        return 3;
    }
    std::signal(SIGPIPE, SIG_IGN);
    core::SetProfileFileName(data + "/vesk.ini");
    core::LoadBasePaths(data);
    core::SetDiagnosticLevel(level);
    StderrReceiver receiver;
    core::SetStatusReceiver(&receiver);
    platform::serial::SetLibraryLog([](std::string_view text) { core::MailerLogLine(text); });
    platform::serial::SetPortDeviceResolver(mailer::ComDeviceSetting);

    std::atomic<bool> done{false};
    std::thread aborter;
    if (abort_after > 0) {
        aborter = std::thread([&] {
            while (!done) {
                if (mailer::MailerProgress().send.position >= abort_after) {
                    mailer::MailerAbortState() = mailer::kAbortRequested;
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    mailer::OutboundCallSystem calls;
    const mailer::CallOutcome outcome = calls.CallSystem(request);
    done = true;
    if (aborter.joinable())
        aborter.join();

    if (!report.empty()) {
        std::ofstream out(report);
        out << "result: " << outcome.result << "\n";
        out << "abort: " << mailer::MailerAbortState() << "\n";
        for (const std::string& a : outcome.served_addresses)
            out << "served: " << a << "\n";
    }
    mailer::CloseByteTraces();
    mailer::CloseSessionLog();
    core::SetStatusReceiver(nullptr);
    return 0;
}
