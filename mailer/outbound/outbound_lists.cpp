#include "mailer/outbound/outbound_lists.h"

#include <cstdio>
#include <mutex>

#include "core/logs/mailer_log.h"
#include "core/text/text_trim.h"
#include "core/util/path_helpers.h"
#include "mailer/outbound/outbound_paths.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/text_file.h"

namespace mailer {

namespace pw = platform::win;

namespace {

std::recursive_mutex g_lists_lock;

bool SamePath(std::string_view a, std::string_view b)
{
    return pw::EqualsNoCaseAnsi(a, b);
}

// Appends the requests of one list to another and deletes the first.
bool MoveLinesInto(const std::string& from, const std::string& to)
{
    if (!AppendListLines(to, ReadListLines(from, true)))
        return false;
    return pw::DeleteFile(from) == pw::FileError::None;
}

// Renames a request list, or adds its lines to the target when that exists already; false after "Cannot rename
// %s to %s".
bool MoveRequests(const std::string& from, const std::string& to)
{
    pw::FileError e = pw::FileError::AlreadyExists;
    if (!pw::PathExists(to))
        e = pw::RenameFile(from, to, pw::RenameMode::FailIfExists);
    if (e == pw::FileError::AlreadyExists && MoveLinesInto(from, to))
        e = pw::FileError::None;
    if (e == pw::FileError::None)
        return true;
    char line[600];
    std::snprintf(line, sizeof line, "Cannot rename %s to %s", from.c_str(), to.c_str());
    core::MailerLogLine(line);
    return false;
}

}  // namespace

XferLine ParseXferLine(std::string_view line)
{
    std::string text(line);
    core::TrimTrailingWhite(text);
    XferLine out;
    if (!text.empty() && text.front() == '+') {
        out.delete_after_send = true;
        text.erase(0, 1);
    }
    out.path = std::move(text);
    return out;
}

std::vector<std::string> ReadListLines(const std::string& list_path, bool keep_trailing_blanks)
{
    std::lock_guard lock(g_lists_lock);
    std::vector<std::string> raw;
    std::vector<std::string> lines;
    if (pw::ReadTextLines(list_path, raw) != pw::FileError::None)
        return lines;
    for (auto& line : raw) {
        if (keep_trailing_blanks) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
                line.pop_back();
        } else {
            core::TrimTrailingWhite(line);
        }
        if (!line.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

bool XferListNames(const std::string& list_path, std::string_view path)
{
    std::lock_guard lock(g_lists_lock);
    for (const auto& line : ReadListLines(list_path))
        if (SamePath(ParseXferLine(line).path, path))
            return true;
    return false;
}

bool AppendListLine(const std::string& list_path, std::string_view line)
{
    // A line end inside the text would make two lines of it.
    if (line.find_first_of("\r\n") != std::string_view::npos)
        return false;
    std::lock_guard lock(g_lists_lock);
    return pw::AppendText(list_path, std::string(line) + "\n") == pw::FileError::None;
}

bool AppendListLines(const std::string& list_path, const std::vector<std::string>& lines)
{
    std::lock_guard lock(g_lists_lock);
    bool all = true;
    for (const auto& line : lines)
        all = AppendListLine(list_path, line) && all;
    return all;
}

bool RemoveSentXferLines(const std::string& list_path, std::span<const std::string> sent_paths)
{
    std::lock_guard lock(g_lists_lock);
    if (!pw::IsFile(list_path))
        return true;
    std::vector<std::string> kept;
    for (const auto& line : ReadListLines(list_path)) {
        const std::string path = ParseXferLine(line).path;
        bool sent = false;
        for (const auto& s : sent_paths)
            sent = sent || SamePath(s, path);
        if (!sent)
            kept.push_back(line);
    }
    if (kept.empty())
        return pw::DeleteFile(list_path) == pw::FileError::None;
    return pw::WriteTextLines(list_path, kept, pw::LineEnd::Lf) == pw::FileError::None;
}

bool RewriteListLines(const std::string& list_path, const std::vector<std::string>& lines)
{
    std::lock_guard lock(g_lists_lock);
    if (lines.empty())
        return !pw::IsFile(list_path) || pw::DeleteFile(list_path) == pw::FileError::None;
    return pw::WriteTextLines(list_path, lines, pw::LineEnd::Lf) == pw::FileError::None;
}

std::string FileRequestLine(std::string_view name, std::string_view password)
{
    std::string line = std::string(name) + " ";
    if (!password.empty()) {
        if (password.front() != '!')
            line += '!';
        line += password;
    }
    return line;
}

std::string MakeSessionRequestFile(const std::string& folder, int net, int node)
{
    std::lock_guard lock(g_lists_lock);
    const std::string requests = core::MakePath(folder, kRequestListName);
    if (!pw::IsFile(requests))
        return {};
    char name[16];
    std::snprintf(name, sizeof name, "%04X%04X.REQ", static_cast<unsigned>(net) & 0xFFFF,
                  static_cast<unsigned>(node) & 0xFFFF);
    const std::string target = core::MakePath(folder, name);
    // Requests left under that name by an earlier session go out together with the new ones.
    if (!MoveRequests(requests, target))
        return {};
    return target;
}

bool RestoreSessionRequestFile(const std::string& folder, const std::string& request_file)
{
    std::lock_guard lock(g_lists_lock);
    if (request_file.empty() || !pw::IsFile(request_file))
        return true;
    // Requests made while the session ran stay, and the old ones join them.
    return MoveRequests(request_file, core::MakePath(folder, kRequestListName));
}

}  // namespace mailer
