#pragma once
// Splitters and matchers of the address and alias texts: comma lists that keep "(...)" groups together,
// person names, and whole-word look-ups in list lines.

#include <string>
#include <string_view>

namespace core {

class CConfigList;

// Empties the list and appends the comma-separated items; a comma inside "(...)" does not split; every item
// but the last loses leading and trailing blanks; no empty item behind a comma that ends the text.
void SplitCommaList(std::string_view text, CConfigList& list);
// First word into first, second into last, a third appended to last after one blank; further words are
// ignored; each word is cut to 99 characters.
void SplitPersonName(std::string_view text, std::string& first, std::string& last);
// 1 when TAB field 3 of the line holds the word and the word is one of the blank-separated words of the whole
// line, both without regard to case; else 0.
int IsWordOfLine(std::string_view word, std::string_view line);

}  // namespace core
