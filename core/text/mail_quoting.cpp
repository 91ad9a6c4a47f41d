#include "core/text/mail_quoting.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/text/text_splitters.h"
#include "platform/win/code_page.h"

namespace core {

namespace {

constexpr std::size_t kQuoteSearch = 5;   // a '>' among the first 5 characters marks a quoted line
constexpr std::size_t kQuotedWidth = 75;  // longer quoted lines are split
constexpr std::size_t kBlankSearch = 73;  // the split follows the last blank among these
constexpr std::size_t kMinSplit = 25;     // an earlier split is replaced by the forced one
constexpr std::size_t kForcedSplit = 65;
constexpr std::size_t kShortTail = 40;     // shorter tails are joined with the next line
constexpr std::size_t kMinJoinLine = 2;    // the next line must be longer than this
constexpr std::size_t kMinQuotedLine = 2;  // shorter lines (empty ones with their line end) stay unquoted
constexpr std::size_t kIndentBlanks = 4;   // more leading blanks or TABs make an indented line
constexpr std::size_t kAuthorWords = 3;

// Index behind the run of '>' that starts among the first 5 characters, or npos.
std::size_t QuoteRunEnd(std::string_view line)
{
    const std::size_t first = line.substr(0, kQuoteSearch).find('>');
    if (first == std::string_view::npos)
        return std::string_view::npos;
    std::size_t end = first;
    while (end < line.size() && line[end] == '>')
        ++end;
    return end;
}

bool IsLetterOrDigit(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string MakeQuotePrefix(std::string_view author)
{
    std::string prefix;
    for (std::string_view word : WhiteSpaceWords(author, kAuthorWords)) {
        const char c = FirstWordChar(word);
        if (c != 0)
            prefix += c;
    }
    prefix += '>';
    return platform::win::OemToAnsi(prefix);
}

std::vector<std::string> CutAtLf(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        end = end == std::string_view::npos ? text.size() : end + 1;
        lines.emplace_back(text.substr(pos, end - pos));
        pos = end;
    }
    return lines;
}

// The line without its quote prefix and the one character behind the '>' run.
std::string_view WithoutQuotePrefix(std::string_view line)
{
    const std::size_t end = QuoteRunEnd(line);
    if (end == std::string_view::npos)
        return line;
    return line.substr(std::min(end + 1, line.size()));
}

// Splits line i when it is too long and joins a short tail with the following line; true when changed.
bool RewrapLine(std::vector<std::string>& lines, std::size_t i)
{
    const std::string line = lines[i];
    if (line.size() <= kQuotedWidth)
        return false;
    std::size_t last_blank = std::string::npos;
    for (std::size_t j = 0; j < kBlankSearch && j < line.size(); ++j) {
        if (line[j] == ' ')
            last_blank = j;
    }
    std::size_t split = last_blank == std::string::npos ? kForcedSplit : last_blank + 1;
    if (split < kMinSplit)
        split = kForcedSplit;
    std::string tail = line.substr(split);
    const std::size_t run_end = QuoteRunEnd(line);
    if (run_end != std::string::npos) {
        std::size_t prefix_end = run_end;
        if (prefix_end < line.size() && line[prefix_end] == ' ')
            ++prefix_end;
        // A prefix as long as the split itself would make the tail grow without end: it is left off.
        if (prefix_end < split)
            tail.insert(0, line, 0, prefix_end);
    }
    lines[i] = line.substr(0, split) + "\r\n";
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);

    const std::size_t next = i + 2;
    if (tail.size() < kShortTail && next < lines.size() && lines[next].size() > kMinJoinLine &&
        SameQuotePrefix(tail, lines[next])) {
        std::string head = tail.substr(0, tail.find_first_of("\r\n"));
        head.erase(head.find_last_not_of(" \t") + 1);
        head += ' ';
        head.append(WithoutQuotePrefix(lines[next]));
        lines[i + 1] = std::move(head);
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(next));
    }
    return true;
}

}  // namespace

char FirstWordChar(std::string_view text)
{
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsLetterOrDigit(c) || (c >= 128 && c <= 175) || c >= 224)
            return ch;
    }
    return 0;
}

int GetQuotePrefix(std::string_view line, std::string& prefix)
{
    const std::size_t end = QuoteRunEnd(line);
    if (end == std::string_view::npos) {
        prefix.clear();
        return 0;
    }
    prefix.assign(line.substr(0, end));
    return 1;
}

int SameQuotePrefix(std::string_view a, std::string_view b)
{
    std::string pa;
    std::string pb;
    const int has_a = GetQuotePrefix(a, pa);
    const int has_b = GetQuotePrefix(b, pb);
    if (has_a != has_b || pa != pb)
        return 0;
    return IsIndentedLine(b) ? 0 : 1;
}

int IsIndentedLine(std::string_view line)
{
    const std::size_t run_end = QuoteRunEnd(line);
    std::string_view rest = run_end == std::string_view::npos ? line : line.substr(run_end);
    const std::size_t blanks = std::min(rest.find_first_not_of(" \t"), rest.size());
    if (blanks <= kIndentBlanks)
        return 0;
    // Something besides the line end must follow the blanks.
    return rest.find_first_not_of("\r\n", blanks) != std::string_view::npos ? 1 : 0;
}

void PatchForwardedMediaMarkers(std::string& text)
{
    for (std::size_t at = text.find("VkM"); at != std::string::npos; at = text.find("VkM", at + 3)) {
        const std::size_t kind = at + 3, digit = at + 4;
        if (digit >= text.size() || (text[kind] != 'W' && text[kind] != 'B'))
            continue;
        if (text[digit] != '1' && text[digit] != '2')
            continue;
        std::size_t p = digit + 1;
        bool non_zero = false, any = false;
        while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
            any = true;
            non_zero |= text[p] != '0';
            ++p;
        }
        if (any && non_zero)
            text[digit] = '4';
    }
}

int QuoteText(std::string_view text, std::string& out, std::string_view author)
{
    const std::string prefix = MakeQuotePrefix(author);
    std::vector<std::string> lines = CutAtLf(text);
    // Pictures and sounds of the quoted mail show in the reply only on a double click.
    for (std::string& line : lines)
        PatchForwardedMediaMarkers(line);

    // Passes until nothing changes; each pass leaves every line at most 75 characters long.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < lines.size(); ++i)
            changed |= RewrapLine(lines, i);
    }

    out.clear();
    for (std::string& line : lines) {
        const std::size_t first = line.substr(0, kQuoteSearch).find('>');
        if (first != std::string::npos)
            line.insert(first, 1, '>');
        else if (line.size() > kMinQuotedLine)
            line.insert(0, prefix + ' ');
        out += line;
    }
    return 1;
}

}  // namespace core
