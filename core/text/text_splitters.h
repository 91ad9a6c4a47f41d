#pragma once
// Splitters and matchers of the address and alias texts: comma lists that keep "(...)" groups together,
// person names, and whole-word look-ups in list lines.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class CConfigList;

// The words of a text as the C library's "%s" reads them: runs between white space (blank, TAB, CR, LF, FF,
// VT); at most max_words of them.
std::vector<std::string_view> WhiteSpaceWords(std::string_view text, std::size_t max_words = SIZE_MAX);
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
