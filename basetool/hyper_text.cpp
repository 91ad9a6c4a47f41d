#include "basetool/hyper_text.h"

#include <array>
#include <cstdlib>

#include "basetool/tool_routines.h"
#include "platform/win/temp_files.h"

namespace basetool {
namespace {

// Every byte maps to itself, ASCII letters to the other case.
constexpr std::array<std::uint8_t, 256> MakeCaseTable()
{
    std::array<std::uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
        const bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        t[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(letter ? b ^ 0x20 : b);
    }
    return t;
}
constexpr std::array<std::uint8_t, 256> kCaseTable = MakeCaseTable();

bool MatchesAt(std::string_view text, std::size_t at, std::string_view pattern, bool fold)
{
    for (std::size_t j = 0; j < pattern.size(); ++j) {
        const auto p = static_cast<std::uint8_t>(pattern[j]);
        const auto t = static_cast<std::uint8_t>(text[at + j]);
        if (p != '?' && p != t && !(fold && kCaseTable[p] == t))
            return false;
    }
    return true;
}

}  // namespace

int HyperFind(std::string_view text, std::string_view pattern, int start)
{
    if (text.empty() || pattern.empty() || start == 0)
        return 0;
    const std::size_t begin = static_cast<std::size_t>(std::abs(static_cast<long>(start))) - 1;
    if (begin >= text.size() || pattern.size() > text.size() - begin)
        return 0;
    for (std::size_t i = begin; i + pattern.size() <= text.size(); ++i)
        if (MatchesAt(text, i, pattern, start < 0))
            return static_cast<int>(i + 1);
    return 0;
}

int HyperFindExact(std::string_view text, std::string_view pattern, int start)
{
    if (text.empty() || pattern.empty() || start < 1 || static_cast<std::size_t>(start) > text.size())
        return 0;
    const std::size_t at = text.find(pattern, static_cast<std::size_t>(start) - 1);
    return at == std::string_view::npos ? 0 : static_cast<int>(at + 1);
}

int HyperFindBack(std::string_view text, std::string_view pattern, int start)
{
    if (text.empty() || pattern.empty())
        return 0;
    const std::size_t end = start == 0 ? text.size() : static_cast<std::size_t>(std::abs(static_cast<long>(start)));
    if (end > text.size() || pattern.size() > end)
        return 0;
    for (std::size_t i = end - pattern.size() + 1; i >= 1; --i)
        if (MatchesAt(text, i - 1, pattern, start < 0))
            return static_cast<int>(i);
    return 0;
}

int HyperFindChar(std::string_view text, std::uint8_t byte, int start)
{
    if (start < 1 || static_cast<std::size_t>(start) > text.size())
        return 0;
    const std::size_t at = text.find(static_cast<char>(byte), static_cast<std::size_t>(start) - 1);
    return at == std::string_view::npos ? 0 : static_cast<int>(at + 1);
}

int HyperCountChar(std::string_view text, std::uint8_t byte, int start)
{
    int count = 0;
    for (int at = HyperFindChar(text, byte, start); at != 0; at = HyperFindChar(text, byte, at + 1))
        ++count;
    return count;
}

std::string HyperTrimRight(std::string_view text, std::uint8_t byte)
{
    while (!text.empty() && static_cast<std::uint8_t>(text.back()) == byte)
        text.remove_suffix(1);
    return std::string(text);
}

std::string HyperGetTempPath()
{
    return GetTempDir();
}

std::string HyperGetTempFileName(std::string_view folder, std::string_view prefix)
{
    std::string path;
    if (platform::win::CreateUniqueFile(folder, prefix, ".tmp", path) != platform::win::FileError::None)
        return {};
    return path;
}

void HyperNormalizeDir(std::string& folder)
{
    folder = AddBackslash(folder);
}

}  // namespace basetool
