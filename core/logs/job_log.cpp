#include "core/logs/job_log.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/util/path_helpers.h"
#include "platform/win/clock.h"
#include "platform/win/code_page.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"

namespace core {

namespace {

constexpr LogKindInfo kKinds[kLogKindCount] = {
    {"veskmail.log", "MAILER", "MailerLog", "MailerLim"},      {"vesktoss.log", "TOSSER", "TosserLog", "TosserLim"},
    {"veskpurg.log", "PURGER", "PurgerLog", "PurgerLim"},      {"veskevnt.log", "EVENTLOG", "EventsLog", "EventsLim"},
    {"vesknodl.log", "NL-COMPILER", "NLCompLog", "NLCompLim"},
};

// First-write flags of the run, one per kind; read and written under the log lock only.
bool g_first_write_done[kLogKindCount] = {};

// Lines of a log are read in pieces of this size when a trim skips its head.
constexpr std::size_t kTrimPiece = 298;

std::mutex g_not_built_lock;
std::function<void(const std::string&)> g_not_built_hook;

}  // namespace

void LocalDateTimeTexts(std::string& date_text, std::string& time_text)
{
    const platform::win::LocalTime now = platform::win::GetLocalTime();
    char date[32];
    char time[32];
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", now.month, now.day, now.year % 100);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    date_text = date;
    time_text = time;
}

const LogKindInfo* GetLogKindInfo(int kind)
{
    return kind >= 0 && kind < kLogKindCount ? &kKinds[kind] : nullptr;
}

std::recursive_mutex& LogLock()
{
    static std::recursive_mutex lock;
    return lock;
}

void WriteLog(int kind, std::string_view line)
{
    const LogKindInfo* info = GetLogKindInfo(kind);
    if (!info)
        return;
    std::lock_guard guard(LogLock());
    AppendLogLine(kind, info->file_name, info->header_name, line, g_first_write_done[kind]);
}

void WriteLogLines(int kind, std::span<const std::string> lines)
{
    const LogKindInfo* info = GetLogKindInfo(kind);
    if (!info || lines.empty())
        return;
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    std::lock_guard guard(LogLock());
    AppendLogLines(kind, info->file_name, info->header_name, views, g_first_write_done[kind]);
}

void ResetLogSession()
{
    std::lock_guard guard(LogLock());
    for (bool& flag : g_first_write_done)
        flag = false;
}

std::string EscapeLogText(std::string_view text)
{
    const platform::win::CodePage ansi = platform::win::CurrentCodePages().ansi;
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        // Bytes a code page leaves undefined map to the C1 controls.
        const char16_t code = platform::win::ByteToUnicode(byte, ansi);
        if (code >= 0x20 && !(code >= 0x7F && code <= 0x9F)) {
            out += c;
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        out += escaped;
    }
    return out;
}

std::string FormatLogLine(std::string_view time_text, std::string_view line)
{
    std::string text;
    text.reserve(time_text.size() + line.size() + 2);
    text.append(time_text).append(" ").append(line).append("\n");
    return text;
}

std::string FormatSessionHeader(std::string_view log_name, std::string_view date_text)
{
    std::string text = "\n         --=====[ ";
    text.append(log_name).append(LangText2(": starting session on", ": начало работы"));
    text.append(" ").append(date_text).append(" ]=====--\n");
    return text;
}

std::string FormatTrimBanner(std::string_view date_text, std::string_view time_text)
{
    std::string text = LangText2("\n** Logfile truncated at ", "\n** Лог-файл укорочен ");
    text.append(date_text).append(LangText2(" ", " в ")).append(time_text).append(" **\n\n");
    return text;
}

void GetLogSettings(int kind, int& on, int& max_kb, int& keep_kb)
{
    on = 1;
    max_kb = 100;
    keep_kb = 50;
    const LogKindInfo* info = GetLogKindInfo(kind);
    if (!info)
        return;
    on = ProfileGetInt(ProfileSection::Logs, info->switch_key, 1);
    const std::string limits = ProfileGetString(ProfileSection::Logs, info->limit_key, "100,50");
    int max_value = 0;
    int keep_value = 0;
    // "%d,%d": what is not read keeps its default.
    const int read = std::sscanf(limits.c_str(), "%d,%d", &max_value, &keep_value);
    if (read >= 1)
        max_kb = max_value;
    if (read >= 2)
        keep_kb = keep_value;
}

int TrimLogFile(const std::string& log_path, const std::string& temp_path, int max_kb, int keep_kb)
{
    namespace pw = platform::win;
    pw::FileInfo info;
    if (pw::GetFileInfo(log_path, info) != pw::FileError::None || info.is_directory)
        return 1;
    const std::uint64_t limit = static_cast<std::uint64_t>(max_kb < 0 ? 0 : max_kb) * 1024;
    if (info.size <= limit)
        return 1;
    const std::uint64_t keep = static_cast<std::uint64_t>(keep_kb < 0 ? 0 : keep_kb) * 1024;

    std::string content;
    if (pw::ReadWholeFile(log_path, content) != pw::FileError::None)
        return 1;
    // Skip pieces of at most 298 characters of a line from the head until no more than keep bytes are left.
    std::size_t start = 0;
    while (content.size() - start > keep && start < content.size()) {
        const std::size_t line_end = content.find('\n', start);
        const std::size_t piece_end = line_end == std::string::npos ? content.size() : line_end + 1;
        start += std::min(kTrimPiece, piece_end - start);
    }

    std::string date_text;
    std::string time_text;
    LocalDateTimeTexts(date_text, time_text);
    std::string trimmed = FormatTrimBanner(date_text, time_text);
    trimmed.append(content, start, std::string::npos);

    pw::File temp;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Write;
    mode.disposition = pw::FileDisposition::CreateAlways;
    if (temp.Open(temp_path, mode) != pw::FileError::None)
        return 1;
    const bool written = temp.Write(trimmed) == pw::FileError::None;
    temp.Close();
    if (!written) {
        (void)pw::DeleteFile(temp_path);
        return 1;
    }
    // The rename replaces the log in one step, so a failure leaves the old log whole.
    if (pw::RenameFile(temp_path, log_path, pw::RenameMode::ReplaceExisting) != pw::FileError::None)
        (void)pw::DeleteFile(temp_path);
    return 1;
}

void AppendLogLine(int kind, std::string_view file_name, std::string_view log_name, std::string_view line,
                   bool& first_write_done)
{
    AppendLogLines(kind, file_name, log_name, std::span(&line, 1), first_write_done);
}

void AppendLogLines(int kind, std::string_view file_name, std::string_view log_name,
                    std::span<const std::string_view> lines, bool& first_write_done)
{
    namespace pw = platform::win;
    std::string date_text;
    std::string time_text;
    LocalDateTimeTexts(date_text, time_text);
    int on = 1;
    int max_kb = 0;
    int keep_kb = 0;
    GetLogSettings(kind, on, max_kb, keep_kb);
    if (on == 0)
        return;
    const std::string base = BasePath();
    const std::string path = MakePath(base, file_name);
    if (!first_write_done)
        TrimLogFile(path, MakePath(base, kLogTrimTempName), max_kb, keep_kb);

    pw::File file;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Write;
    mode.disposition = pw::FileDisposition::OpenAlways;
    mode.append = true;
    if (file.Open(path, mode) != pw::FileError::None)
        return;
    std::string text;
    if (!first_write_done) {
        first_write_done = true;
        text = FormatSessionHeader(log_name, date_text);
    }
    for (const std::string_view line : lines)
        text += FormatLogLine(time_text, line);
    // One write per call: a line from another process appending to the same log never lands inside it.
    (void)file.Write(text);
}

void NoteNotBuilt(std::once_flag& logged, int kind, std::string_view what)
{
    const std::string line = std::string(what) + ": not available in this build";
    std::call_once(logged, [&] { WriteLog(kind, line); });
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard guard(g_not_built_lock);
        hook = g_not_built_hook;
    }
    if (hook)
        hook(line);
}

void SetNotBuiltHook(std::function<void(const std::string& line)> hook)
{
    std::lock_guard guard(g_not_built_lock);
    g_not_built_hook = std::move(hook);
}

}  // namespace core
