#pragma once
// Display lines of a mail text (at most 80 columns) and tab expansion.

#include <string>
#include <string_view>
#include <vector>

namespace core {

class CConfigList;

constexpr std::size_t kDisplayLineWidth = 80;

// Empties the list and adds the lines of a CR LF text: a line longer than 80 characters is added as the
// pieces of WrapLongLine; a text that ends with CR LF gives no empty last line.
void SplitTextIntoLines(std::string_view text, CConfigList& lines);
// 0 when the line has at most 80 characters (pieces untouched); else 1 with the pieces of the line, each at
// most 81 characters, broken at a blank in reach or after 75 characters.
int WrapLongLine(std::string_view line, std::vector<std::string>& pieces);
// A TAB becomes blanks up to the next column that is a multiple of 8; a LF resets the column and is dropped.
void ExpandTabs(std::string_view text, std::string& out);

}  // namespace core
