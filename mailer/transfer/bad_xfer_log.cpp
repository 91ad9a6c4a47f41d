#include "mailer/transfer/bad_xfer_log.h"

#include <charconv>
#include <mutex>

#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "mailer/transfer/received_names.h"
#include "mailer/transfer/text_format.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"
#include "platform/win/text_file.h"

namespace mailer {

namespace {

namespace pw = platform::win;

constexpr std::size_t kMaxLogSize = 1024 * 1024;
constexpr std::size_t kMaxLineLength = 1024;

std::mutex& LogLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t')
            ++at;
        if (at > start)
            words.push_back(line.substr(start, at - start));
    }
    return words;
}

bool Number(std::string_view text, int base, std::int64_t& out)
{
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, out, base);
    return r.ec == std::errc() && r.ptr == end;
}

bool PlainName(std::string_view name)
{
    std::string ignored;
    return pw::MakeChildPath("", name, ignored);
}

// The log's lines as they stand; false when it exists and cannot be read.
bool ReadLines(std::vector<std::string>& lines)
{
    lines.clear();
    const std::string path = BadXferLogPath();
    if (!pw::IsFile(path))
        return true;
    pw::TextReader reader;
    if (reader.Open(path) != pw::FileError::None)
        return false;
    std::string line;
    std::size_t total = 0;
    while (reader.ReadLine(line, kMaxLineLength) && total < kMaxLogSize) {
        total += line.size() + 1;
        lines.push_back(line);
    }
    return true;
}

// Through the scratch file; no line left deletes the log.
bool WriteLines(const std::vector<std::string>& lines)
{
    const std::string log = BadXferLogPath();
    const std::string scratch = core::MakePath(core::BasePath(), kBadXferScratchName);
    if (lines.empty()) {
        (void)pw::DeleteFile(scratch);
        const pw::FileError e = pw::DeleteFile(log);
        return e == pw::FileError::None || !pw::PathExists(log);
    }
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    pw::File file;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Write;
    mode.disposition = pw::FileDisposition::CreateAlways;
    if (file.Open(scratch, mode) != pw::FileError::None)
        return false;
    const bool written = file.Write(text) == pw::FileError::None && file.Sync() == pw::FileError::None;
    file.Close();
    if (!written || pw::RenameFile(scratch, log, pw::RenameMode::ReplaceExisting) != pw::FileError::None) {
        (void)pw::DeleteFile(scratch);
        return false;
    }
    return true;
}

}  // namespace

bool ParseBadXferLine(std::string_view line, BadXferEntry& out)
{
    const std::vector<std::string_view> w = Words(line);
    if (w.size() < 5 || !PlainName(w[0]) || !PlainName(w[1]))
        return false;
    BadXferEntry e;
    e.name = std::string(w[0]);
    e.partial = std::string(w[1]);
    if (!Number(w[2], 10, e.size) || e.size < 0 || !Number(w[3], 8, e.time) || e.time < 0 ||
        !Number(w[4], 10, e.status))
        return false;
    out = std::move(e);
    return true;
}

std::string FormatBadXferLine(const BadXferEntry& e)
{
    return TextF("%s %s %lld %llo %lld", e.name.c_str(), e.partial.c_str(), static_cast<long long>(e.size),
                 static_cast<unsigned long long>(e.time), static_cast<long long>(e.status));
}

std::string BadXferLogPath()
{
    return core::MakePath(core::BasePath(), kBadXferLogName);
}

std::vector<BadXferEntry> ReadBadXferLog()
{
    std::lock_guard guard(LogLock());
    std::vector<std::string> lines;
    (void)ReadLines(lines);
    std::vector<BadXferEntry> entries;
    for (const std::string& line : lines) {
        BadXferEntry e;
        if (ParseBadXferLine(line, e))
            entries.push_back(std::move(e));
    }
    return entries;
}

bool AppendBadXferEntry(const BadXferEntry& entry)
{
    std::lock_guard guard(LogLock());
    return pw::AppendText(BadXferLogPath(), FormatBadXferLine(entry) + "\n") == pw::FileError::None;
}

bool RewriteBadXferLog(const std::vector<BadXferEntry>& entries)
{
    std::lock_guard guard(LogLock());
    std::vector<std::string> lines;
    for (const BadXferEntry& e : entries)
        lines.push_back(FormatBadXferLine(e));
    return WriteLines(lines);
}

bool RemoveBadXferLine(std::string_view partial)
{
    std::lock_guard guard(LogLock());
    std::vector<std::string> lines;
    if (!ReadLines(lines))
        return false;
    std::vector<std::string> kept;
    bool found = false;
    for (const std::string& line : lines) {
        BadXferEntry e;
        if (ParseBadXferLine(line, e) && pw::EqualsNoCaseAnsi(e.partial, partial))
            found = true;
        else
            kept.push_back(line);
    }
    return !found || WriteLines(kept);
}

bool RemoveBadXferEntry(std::string_view partial)
{
    std::string path;
    if (pw::MakeChildPath(InboundTempPath(), partial, path))
        (void)pw::DeleteFile(path);
    return RemoveBadXferLine(partial);
}

}  // namespace mailer
