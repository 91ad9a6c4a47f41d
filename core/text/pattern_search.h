#pragma once
// The reader's pattern search: '?' matches any character, the text may be converted from OEM on the fly,
// and the pattern may first pass the typing replacements.

#include <string>
#include <string_view>
#include <vector>

namespace core {

class CConfigList;

// Start offsets of the matches of the pattern in the text (at most max_count, in order; the scan goes on
// behind each match) into offsets; returns their number. Without case_sensitive both characters are compared
// with bit 0x20 set. Each text character is taken from OEM to ANSI first unless no_oem_conversion is set.
// With apply_replacements the pattern passes ApplyPatternReplacements first.
int FindPattern(std::string_view text, bool case_sensitive, std::string_view pattern, std::vector<int>& offsets,
                int max_count, bool apply_replacements, bool no_oem_conversion);
int FindPattern(std::string_view text, bool case_sensitive, std::string_view pattern, std::vector<int>& offsets,
                int max_count, bool apply_replacements, bool no_oem_conversion, const CConfigList& replacements);

// For each line of the list in order, every occurrence of TAB field 0 becomes field 1 (lines with an empty
// field 0 are passed over). The first form uses the typing replacement list.
void ApplyPatternReplacements(std::string& text);
void ApplyPatternReplacements(std::string& text, const CConfigList& replacements);

}  // namespace core
