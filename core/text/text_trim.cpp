#include "core/text/text_trim.h"

#include <climits>

#include "core/lang/ui_language.h"
#include "platform/win/code_page.h"

namespace core {

namespace {

std::string& Trim(std::string& text, std::string_view set)
{
    const std::size_t first = text.find_first_not_of(set);
    if (first == std::string::npos) {
        text.clear();
        return text;
    }
    text.erase(text.find_last_not_of(set) + 1);
    text.erase(0, first);
    return text;
}

std::string& ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
    return text;
}

}  // namespace

std::string& TrimString(std::string& text)
{
    return Trim(text, " \t\r\n\f\v");
}

std::string Trimmed(std::string_view text)
{
    std::string copy(text);
    return TrimString(copy);
}

std::string& TrimBlanks(std::string& text)
{
    return Trim(text, " ");
}

std::string& TrimTrailingWhite(std::string& text)
{
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

std::string& TabsToBlanks(std::string& text)
{
    return ReplaceChar(text, '\t', ' ');
}

std::string& TabsToSpaces(std::string& text)
{
    return ReplaceChar(text, '\t', ' ');
}

std::string& ReplaceChar(std::string& text, char from, char to)
{
    for (char& c : text) {
        if (c == from)
            c = to;
    }
    return text;
}

std::string& EscapeCrLf(std::string& text)
{
    return ReplaceAll(text, "\r\n", "/n");
}

std::string& UnescapeCrLf(std::string& text)
{
    return ReplaceAll(text, "/n", "\r\n");
}

std::string& ReplaceCyrHp(std::string& text)
{
    for (char& c : text) {
        if (c == '\xCD')
            c = 'H';
        else if (c == '\xF0')
            c = 'p';
    }
    return text;
}

std::string& ReplaceCyrHpRussian(std::string& text)
{
    return UiLanguage() == kLangRussian ? ReplaceCyrHp(text) : text;
}

int OemToAnsiChecked(std::string_view oem, std::string& out)
{
    std::string ansi = platform::win::OemToAnsi(oem);
    if (platform::win::AnsiToOem(ansi) != oem) {
        out.assign(oem);
        return 0;
    }
    out = std::move(ansi);
    return 1;
}

int CommonPrefixLength(std::string_view a, std::string_view b)
{
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return static_cast<int>(n);
}

int CeilDiv(int a, int b)
{
    if (b == 0 || (a == INT_MIN && b == -1))
        return 0;
    return a / b + (a % b != 0 ? 1 : 0);
}

}  // namespace core
