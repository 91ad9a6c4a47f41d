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

void MailerLogLine(std::string_view line)
{
    const char marker = line.empty() ? 0 : line.front();
    const std::string_view rest = marker == kMailerLogOnly || marker == kMailerWindowOnly ? line.substr(1) : line;
    if (marker != kMailerWindowOnly)
        WriteLog(kMailerLog, rest);
    if (DiagnosticLevel() > 0) {
        std::string text = "LOGFILE ";
        text.append(line).append("\n");
        WriteMailerDiagnostics(text);
    }
    if (marker != kMailerLogOnly) {
        std::string command = "MAILER_ADD_LISTBOX ";
        command.append(rest.substr(0, kMailerWindowLineMax));
        PostStatusCommand(command);
    }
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
