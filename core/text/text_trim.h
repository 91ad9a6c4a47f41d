#pragma once
// Small edits of 8-bit texts: trimming, character replacement, the "/n" escape of line ends, the look-alike
// Cyrillic letters, the checked OEM to ANSI conversion and two counting helpers.

#include <string>
#include <string_view>

namespace core {

// Leading, then trailing white space (blank, TAB, CR, LF, FF, VT); returns the text.
std::string& TrimString(std::string& text);
// A trimmed copy, as TrimString trims.
std::string Trimmed(std::string_view text);
// Leading and trailing blanks only.
std::string& TrimBlanks(std::string& text);
// Trailing blanks, TABs, CRs and LFs.
std::string& TrimTrailingWhite(std::string& text);
// Every TAB becomes a blank (two names for one operation).
std::string& TabsToBlanks(std::string& text);
std::string& TabsToSpaces(std::string& text);
// Every "from" becomes "to".
std::string& ReplaceChar(std::string& text, char from, char to);
// Every CR LF pair becomes the two characters "/n", and back.
std::string& EscapeCrLf(std::string& text);
std::string& UnescapeCrLf(std::string& text);
// The ANSI (CP1251) letters 0xCD and 0xF0 become the Latin 'H' and 'p'; the second form only while the UI
// language is Russian.
std::string& ReplaceCyrHp(std::string& text);
std::string& ReplaceCyrHpRussian(std::string& text);
// OEM to ANSI only when converting the result back gives the same text (non-zero); else the text is copied
// unchanged and 0 returned.
int OemToAnsiChecked(std::string_view oem, std::string& out);
// Number of leading characters the two texts share.
int CommonPrefixLength(std::string_view a, std::string_view b);
// a / b rounded up; 0 when b is 0.
int CeilDiv(int a, int b);

}  // namespace core
