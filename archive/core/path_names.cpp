#include "archive/core/path_names.h"

#include <cmath>
#include <cstring>

#include "platform/win/code_page.h"

namespace archive {

std::string ArcAddBackslash(std::string_view path)
{
    std::string s(path);
    if (!s.empty() && s.back() != '\\')
        s += '\\';
    return s;
}

std::string RemoveBackslash(std::string_view path)
{
    std::string s(path);
    if (!s.empty() && s.back() == '\\')
        s.pop_back();
    return s;
}

std::string SlashToBackslash(std::string_view text)
{
    std::string s(text);
    for (char& c : s) {
        if (c == '/')
            c = '\\';
    }
    return s;
}

std::string BackslashToSlash(std::string_view text)
{
    std::string s(text);
    for (char& c : s) {
        if (c == '\\')
            c = '/';
    }
    return s;
}

std::string NormalizeStoredPath(std::string_view text)
{
    std::string s(text);
    bool after_lead = false;
    for (char& ch : s) {
        const auto c = static_cast<std::uint8_t>(ch);
        if (!after_lead && (c == '/' || c == 0xFF)) {
            ch = '\\';
            continue;
        }
        after_lead = !after_lead && ((c >= 0x80 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFD));
    }
    std::size_t b = 0;
    while (b < s.size() && static_cast<std::uint8_t>(s[b]) <= 32)
        ++b;
    std::size_t e = s.size();
    while (e > b && static_cast<std::uint8_t>(s[e - 1]) <= 32)
        --e;
    return s.substr(b, e - b);
}

std::string OemToAnsiIf(std::string_view text, bool convert)
{
    return SlashToBackslash(convert ? platform::win::OemToAnsi(text) : std::string(text));
}

std::string AnsiToOemIf(std::string_view text, bool convert)
{
    return BackslashToSlash(convert ? platform::win::AnsiToOem(text) : std::string(text));
}

std::string AnsiToOem(std::string_view text, bool convert)
{
    return convert ? platform::win::AnsiToOem(text) : std::string(text);
}

std::size_t BaseNameLength(std::string_view text)
{
    const auto dot = text.find('.');
    return dot == std::string_view::npos ? text.size() : dot;
}

void SplitAtText(std::string& text, std::string_view separator, std::string& head)
{
    const auto at = separator.empty() ? std::string::npos : text.find(separator);
    if (at == std::string::npos) {
        head = text;
        text.clear();
        return;
    }
    head = text.substr(0, at);
    text.erase(0, at + separator.size());
}

bool IsUncPath(std::string_view path)
{
    return path.size() > 2 && path[0] == '\\' && path[1] == '\\';
}

bool IsNumeric(std::string_view text)
{
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool HasControlCharacters(std::string_view text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 32)
            return true;
    }
    return false;
}

std::string ExtractFilePath(std::string_view path)
{
    const auto at = path.find_last_of("\\:");
    return at == std::string_view::npos ? std::string{} : std::string(path.substr(0, at + 1));
}

std::string ExtractFileName(std::string_view path)
{
    const auto at = path.find_last_of("\\:");
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

std::string ExtractFileExt(std::string_view path)
{
    const auto at = path.find_last_of(".\\:");
    if (at == std::string_view::npos || path[at] != '.')
        return {};
    return std::string(path.substr(at));
}

int MinInt(int a, int b)
{
    return a < b ? a : b;
}

int PercentOf(std::int64_t part, std::int64_t whole)
{
    if (whole < 1)
        return 0;
    const double q = static_cast<double>(part) * 100.0 / static_cast<double>(whole);
    if (q < 0)
        return 0;
    const auto r = static_cast<std::int64_t>(std::llround(q));
    return r > 100 ? 100 : static_cast<int>(r);
}

std::uint32_t SwapWords(std::uint32_t value)
{
    return (value << 16) | (value >> 16);
}

bool IsCompressMagic(std::uint16_t word)
{
    return word == 0x1E1F || word == 0x8B1F || word == 0x9D1F || word == 0x9E1F || word == 0xA01F;
}

bool SameBytes(const void* a, const void* b, std::size_t n)
{
    return std::memcmp(a, b, n) == 0;
}

}  // namespace archive
