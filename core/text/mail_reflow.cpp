#include "core/text/mail_reflow.h"

#include <algorithm>

#include "core/config/config_list.h"

namespace core {

namespace {

constexpr std::size_t kLastBreakIndex = 81;  // a blank (or the end) up to here may end a piece
constexpr std::size_t kMinBreakIndex = 50;   // below this the break is forced
constexpr std::size_t kForcedBreak = 75;
constexpr std::size_t kTabWidth = 8;

void AddLine(std::string_view line, CConfigList& lines, std::vector<std::string>& pieces)
{
    if (WrapLongLine(line, pieces)) {
        for (const std::string& piece : pieces)
            lines.AddTail(piece);
    } else {
        lines.AddTail(line);
    }
}

}  // namespace

void SplitTextIntoLines(std::string_view text, CConfigList& lines)
{
    lines.RemoveAll();
    std::vector<std::string> pieces;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", pos);
        if (end == std::string_view::npos)
            break;
        AddLine(text.substr(pos, end - pos), lines, pieces);
        pos = end + 2;
    }
    if (pos < text.size())
        AddLine(text.substr(pos), lines, pieces);
}

int WrapLongLine(std::string_view line, std::vector<std::string>& pieces)
{
    if (line.size() <= kDisplayLineWidth)
        return 0;
    pieces.clear();
    std::string_view rest = line;
    while (rest.size() > kDisplayLineWidth) {
        // The last index in reach where the rest holds a blank or ends.
        std::size_t brk = std::string_view::npos;
        for (std::size_t i = std::min(kLastBreakIndex, rest.size()) + 1; i-- > 0;) {
            if (i == rest.size() || rest[i] == ' ') {
                brk = i;
                break;
            }
        }
        if (brk == std::string_view::npos || brk < kMinBreakIndex)
            brk = kForcedBreak;
        pieces.emplace_back(rest.substr(0, brk));
        rest.remove_prefix(brk);
        if (!rest.empty() && rest[0] == ' ')
            rest.remove_prefix(1);
    }
    if (!rest.empty())
        pieces.emplace_back(rest);
    return 1;
}

void ExpandTabs(std::string_view text, std::string& out)
{
    out.clear();
    out.reserve(text.size());
    std::size_t column = 0;
    for (char c : text) {
        if (c == '\t') {
            const std::size_t next = (column / kTabWidth + 1) * kTabWidth;
            out.append(next - column, ' ');
            column = next;
        } else if (c == '\n') {
            column = 0;
        } else {
            out += c;
            ++column;
        }
    }
}

}  // namespace core
