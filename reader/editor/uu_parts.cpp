#include "reader/editor/uu_parts.h"

#include <algorithm>
#include <cstdio>

#include "core/text/mail_reflow.h"
#include "platform/win/code_page.h"

namespace reader {
namespace {

constexpr std::size_t kSubjectRoom = 60;

}  // namespace

int UuPartCount(const UuPending& pending, int max_lines)
{
    if (!pending.Active() || max_lines <= 0)
        return 1;
    const auto per = static_cast<std::size_t>(max_lines);
    return 1 + static_cast<int>((pending.lines.size() + per - 1) / per);
}

std::string UuPartSubject(std::string_view subject, int part, int parts)
{
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, " [%02d/%02d]", part, parts);
    return std::string(subject.substr(0, kSubjectRoom)) + suffix;
}

std::string UuKludgeBlock(std::string_view text, std::uint32_t serial)
{
    const std::size_t pid = text.find("\x01PID:");
    if (pid == std::string_view::npos)
        return {};
    std::string block(text.substr(0, text.find('\r', pid)));
    const std::size_t msgid = block.find("\x01MSGID:");
    if (msgid == std::string::npos)
        return block;
    // the third word of the line: "\x01MSGID:", the address, the serial
    std::size_t at = block.find(' ', msgid);
    at = at == std::string::npos ? at : block.find(' ', block.find_first_not_of(' ', at));
    if (at == std::string::npos || at > block.find('\r', msgid))
        return block;
    ++at;
    const std::size_t end = std::min(block.find_first_of(" \r", at), block.size());
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", serial);
    block.replace(at, end - at, hex);
    return block;
}

std::string UuPartText(std::string_view kludges, int part, int parts, std::string_view file_name,
                       const std::vector<std::string>& lines, std::size_t first, std::size_t count,
                       std::string_view tail)
{
    char section[400];
    std::snprintf(section, sizeof section, "\r\r\rsection %d of %d of file %.*s   -=< VESK-uuencoder >=-\r\r", part,
                  parts, static_cast<int>(std::min<std::size_t>(file_name.size(), 260)), file_name.data());
    std::string body = section;
    for (std::size_t i = first; i < std::min(lines.size(), first + count); ++i)
        body += lines[i] + "\r";
    body += "\r\r\r";
    body += tail;
    std::string expanded;
    core::ExpandTabs(platform::win::AnsiToOem(body), expanded);
    return std::string(kludges) + expanded;
}

}  // namespace reader
