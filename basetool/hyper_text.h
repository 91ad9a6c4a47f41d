#pragma once
// Searches and small edits on byte strings (texts of a single-byte code page): positions are 1-based and 0
// means "not found". Also the temporary file names of the tool.

#include <cstdint>
#include <string>
#include <string_view>

namespace basetool {

// Forward search from position abs(start); '?' in the pattern matches any byte, and a negative start compares
// ASCII letters without regard to case (letters outside ASCII never). 0 when a text is empty, start is 0, start
// lies beyond the text, or nothing matches.
int HyperFind(std::string_view text, std::string_view pattern, int start);
// Forward search from position start with exact bytes and no wildcard; 0 as above.
int HyperFindExact(std::string_view text, std::string_view pattern, int start);
// The first position of the last match that ends at or before position abs(start), at the end of the text when
// start is 0; '?' and a negative start as with HyperFind.
int HyperFindBack(std::string_view text, std::string_view pattern, int start);
// The first occurrence of the byte at or after position start; 0 when start is below 1 or beyond the text.
int HyperFindChar(std::string_view text, std::uint8_t byte, int start);
// Occurrences of the byte at or after position start.
int HyperCountChar(std::string_view text, std::uint8_t byte, int start);
// The text without the run of the byte at its end.
std::string HyperTrimRight(std::string_view text, std::uint8_t byte);

// The tool's temporary folder (GetTempDir, with its separator).
std::string HyperGetTempPath();
// A new file with a name of its own in the folder, beginning with the prefix (the file is created); empty when
// none could be made.
std::string HyperGetTempFileName(std::string_view folder, std::string_view prefix);
// The folder as AddBackslash gives it.
void HyperNormalizeDir(std::string& folder);

}  // namespace basetool
