#include "core/text/pattern_search.h"

#include <array>
#include <cstdint>

#include "core/config/config_list.h"
#include "core/config/program_lists.h"
#include "core/config/tab_fields.h"
#include "platform/win/code_page.h"

namespace core {

namespace {

std::array<std::uint8_t, 256> TextTable(bool oem_conversion)
{
    std::array<std::uint8_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        table[byte] = oem_conversion ? platform::win::OemToAnsiByte(byte) : byte;
    }
    return table;
}

}  // namespace

void ApplyPatternReplacements(std::string& text)
{
    ApplyPatternReplacements(text, TypingReplacementList());
}

void ApplyPatternReplacements(std::string& text, const CConfigList& replacements)
{
    std::string from;
    std::string to;
    for (const std::string& line : replacements) {
        GetField(line, 0, from);
        GetField(line, 1, to);
        if (from.empty())
            continue;
        // The scan goes on behind each replacement, so a long form that holds its short form ends.
        for (std::size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size())
            text.replace(pos, from.size(), to);
    }
}

int FindPattern(std::string_view text, bool case_sensitive, std::string_view pattern, std::vector<int>& offsets,
                int max_count, bool apply_replacements, bool no_oem_conversion)
{
    return FindPattern(text, case_sensitive, pattern, offsets, max_count, apply_replacements, no_oem_conversion,
                       TypingReplacementList());
}

int FindPattern(std::string_view text, bool case_sensitive, std::string_view pattern, std::vector<int>& offsets,
                int max_count, bool apply_replacements, bool no_oem_conversion, const CConfigList& replacements)
{
    offsets.clear();
    if (text.empty() || pattern.empty() || text.size() < pattern.size() || max_count <= 0)
        return 0;
    std::string pat(pattern);
    if (apply_replacements)
        ApplyPatternReplacements(pat, replacements);
    if (pat.empty() || pat.size() > text.size())
        return 0;
    const auto table = TextTable(!no_oem_conversion);
    const std::uint8_t fold = case_sensitive ? 0 : 0x20;
    std::size_t pos = 0;
    while (pos + pat.size() <= text.size()) {
        std::size_t i = 0;
        for (; i < pat.size(); ++i) {
            const auto p = static_cast<std::uint8_t>(pat[i]);
            if (p == '?')
                continue;
            const std::uint8_t t = table[static_cast<std::uint8_t>(text[pos + i])];
            if ((t | fold) != (p | fold))
                break;
        }
        if (i == pat.size()) {
            offsets.push_back(static_cast<int>(pos));
            if (static_cast<int>(offsets.size()) >= max_count)
                break;
            pos += pat.size();
        } else {
            ++pos;
        }
    }
    return static_cast<int>(offsets.size());
}

}  // namespace core
