// Answers a call on its standard input and output as the station does for people: the EMSI prompt, and when
// the caller presses ESC twice, one BBS session without a window. The station is the data folder given; the
// BBS's shipped files are copied into it first. The mailer log lines go to standard error, what the session
// leaves for the call history to the report file. Its downloads and uploads run on the station's ZModem engine.
//
// With --show it shows only the text file of that name to the caller, as the start screen does, and writes the
// console's cells (80 x 25 pairs of character and attribute bytes) to the cells file.
//
// usage: bbs_tool --data DIR --shipped DIR [--report FILE] [--show NAME --cells FILE]
// exit: 0 a BBS session ran (or the file was shown), 1 the caller was no person, 3 bad arguments
#include <csignal>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

#include "core/logs/mailer_log.h"
#include "core/logs/status_channel.h"
#include "core/msgbase/area_database.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailer/bbs/bbs_console.h"
#include "mailer/bbs/bbs_session.h"
#include "mailer/bbs/bbs_shipped_files.h"
#include "mailer/bbs/bbs_show_file.h"
#include "mailer/bbs/bbs_terminal.h"
#include "mailer/emsi/emsi_answerer.h"
#include "mailer/protocols/zmodem/zmodem_library_engine.h"
#include "platform/serial/com_port.h"
#include "platform/serial/descriptor_line.h"

namespace {

namespace ps = platform::serial;

constexpr ps::Port kPort = 0;

class StderrReceiver final : public core::StatusReceiver
{
public:
    int OnStatusCommand(const std::string& text) override
    {
        constexpr std::string_view kLine = "MAILER_ADD_LISTBOX ";
        if (text.starts_with(kLine))
            std::cerr << "bbs_tool: " << text.substr(kLine.size()) << std::endl;
        return 1;
    }
};

// The file on the caller's line and on a console of its own; the console's cells into the file.
int ShowFile(const std::string& name, const std::string& cells)
{
    mailer::BbsConsole console;
    mailer::BbsSessionState state;
    state.language = "ENGLISH";
    mailer::PortClock clock(kPort, console);
    mailer::BbsTerminal t(kPort, console, state, clock);
    mailer::BbsShowFile(t, name);
    (void)ps::ComDrain(kPort, 5000);
    std::ofstream out(cells, std::ios::binary);
    for (const mailer::ConsoleCell& c : console.Cells())
        out << static_cast<char>(c.ch) << static_cast<char>(c.attribute & 0xFF);
    return out ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string data, shipped, report, show, cells;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--data")
            data = argv[i + 1];
        else if (a == "--shipped")
            shipped = argv[i + 1];
        else if (a == "--report")
            report = argv[i + 1];
        else if (a == "--show")
            show = argv[i + 1];
        else if (a == "--cells")
            cells = argv[i + 1];
        else
            data.clear();
    }
    if (data.empty() || shipped.empty() || argc % 2 == 0 || show.empty() != cells.empty()) {
        std::cerr << "usage: bbs_tool --data DIR --shipped DIR [--report FILE] [--show NAME --cells FILE]\n";
        return 3;
    }
    std::signal(SIGPIPE, SIG_IGN);
    core::SetProfileFileName(data + "/vesk.ini");
    core::LoadBasePaths(data);
    StderrReceiver receiver;
    core::SetStatusReceiver(&receiver);
    (void)mailer::CopyMissingBbsFiles(shipped, data);
    (void)core::DbLoadAreas(false);
    // Downloads and uploads run on the station's ZModem engine, as in the program.
    mailer::InstallZModemLibrary();

    auto line = std::make_unique<ps::DescriptorLine>(STDIN_FILENO, STDOUT_FILENO, false);
    (void)line->Configure(ps::LineSettings{});  // raw, when it is a tty
    ps::ComAttachLine(kPort, std::move(line));
    if (!show.empty()) {
        const int code = ShowFile(show, cells);
        ps::ComClosePort(kPort);
        return code;
    }

    mailer::EmsiLink link(kPort);
    mailer::RemoteSessionData remote;
    mailer::AnswerHandshake h;
    h.humans_allowed = true;
    const mailer::EmsiResult result = mailer::RunAnsweringHandshake(link, h, remote);
    mailer::BbsCallInfo history;
    int opened = 0;
    if (result == mailer::EmsiResult::HumanCaller) {
        mailer::BbsSessionOptions options;
        options.open_window = false;
        opened = mailer::BbsSession(kPort, &history, options);
        (void)ps::ComDrain(kPort, 2000);
    }
    ps::ComClosePort(kPort);
    core::DbCloseAreas();
    if (!report.empty()) {
        std::ofstream out(report);
        out << "result: " << mailer::EmsiResultName(result) << "\n"
            << "session: " << opened << "\n"
            << "remote: " << history.remote << "\n"
            << "location: " << history.location << "\n";
    }
    core::SetStatusReceiver(nullptr);
    return opened ? 0 : 1;
}
