#include "core/logs/mailer_log.h"

#include <atomic>
#include <mutex>

#include "core/logs/job_log.h"
#include "core/logs/status_channel.h"
#include "platform/win/file.h"

namespace core {

namespace {

std::atomic<int> g_diagnostic_level{0};

struct Diagnostics
{
    std::mutex lock;
    platform::win::File file;
};

Diagnostics& DiagnosticsFile()
{
    static Diagnostics d;
    return d;
}

struct StateText
{
    std::mutex lock;
    std::string text;
};

StateText& MailerState()
{
    static StateText s;
    return s;
}

}  // namespace

void SetDiagnosticLevel(int level)
{
    g_diagnostic_level.store(level);
}

int DiagnosticLevel()
{
    return g_diagnostic_level.load();
}

bool OpenMailerDiagnosticsFile(const std::string& path)
{
    namespace pw = platform::win;
    Diagnostics& d = DiagnosticsFile();
    std::lock_guard guard(d.lock);
    d.file.Close();
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Write;
    mode.disposition = pw::FileDisposition::CreateAlways;
    mode.owner_only = true;  // the handshake's packets in it carry the session password
    return d.file.Open(path, mode) == pw::FileError::None;
}

void CloseMailerDiagnosticsFile()
{
    Diagnostics& d = DiagnosticsFile();
    std::lock_guard guard(d.lock);
    d.file.Close();
}

bool IsMailerDiagnosticsFileOpen()
{
    Diagnostics& d = DiagnosticsFile();
    std::lock_guard guard(d.lock);
    return d.file.IsOpen();
}

void WriteMailerDiagnostics(std::string_view text)
{
    Diagnostics& d = DiagnosticsFile();
    std::lock_guard guard(d.lock);
    if (d.file.IsOpen())
        (void)d.file.Write(text);
}

namespace {

char Marker(std::string_view line)
{
    return line.empty() ? 0 : line.front();
}

std::string_view WithoutMarker(std::string_view line)
{
    const char marker = Marker(line);
    return marker == kMailerLogOnly || marker == kMailerWindowOnly ? line.substr(1) : line;
}

// The window line and the diagnostics copy of one line; the log is written by the caller.
void ShowMailerLine(std::string_view line)
{
    if (DiagnosticLevel() > 0) {
        std::string text = "LOGFILE ";
        text.append(line).append("\n");
        WriteMailerDiagnostics(text);
    }
    if (Marker(line) != kMailerLogOnly) {
        std::string command = "MAILER_ADD_LISTBOX ";
        command.append(WithoutMarker(line).substr(0, kMailerWindowLineMax));
        PostStatusCommand(command);
    }
}

}  // namespace

void MailerLogLine(std::string_view line)
{
    if (Marker(line) != kMailerWindowOnly)
        WriteLog(kMailerLog, WithoutMarker(line));
    ShowMailerLine(line);
}

void MailerLogLines(std::span<const std::string> lines)
{
    std::vector<std::string> logged;
    logged.reserve(lines.size());
    for (const auto& line : lines)
        if (Marker(line) != kMailerWindowOnly)
            logged.emplace_back(WithoutMarker(line));
    WriteLogLines(kMailerLog, logged);
    for (const auto& line : lines)
        ShowMailerLine(line);
}

int SetMailerStateText(std::string_view text)
{
    StateText& s = MailerState();
    std::lock_guard guard(s.lock);
    s.text.assign(text.substr(0, kMailerStateTextMax));
    return static_cast<int>(s.text.size()) + 1;
}

std::string GetMailerStateText()
{
    StateText& s = MailerState();
    std::lock_guard guard(s.lock);
    return s.text;
}

}  // namespace core
