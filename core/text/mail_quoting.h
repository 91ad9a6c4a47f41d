#pragma once
// Quoting a mail for a reply: the author's initials as quote prefix, quoted lines re-wrapped to 75 columns
// with short tails joined to the next line of the same quote level, and the media markers of the quoted mail
// turned into those of a forwarded one. Texts are ANSI bytes; the author's name arrives in OEM.

#include <string>
#include <string_view>

namespace core {

// The quoted text of a reply into out; returns 1. The text is cut at LF (each line keeps its line end); the
// lines made here end with CR LF.
int QuoteText(std::string_view text, std::string& out, std::string_view author);

// The first letter or digit of the text, or a byte from 128 to 175 or from 224 up (the letters of the
// Russian DOS code page); 0 when there is none.
char FirstWordChar(std::string_view text);
// 1 when a '>' stands among the first 5 characters, with prefix = the line up to the end of that run of
// '>'; else 0 and an empty prefix.
int GetQuotePrefix(std::string_view line, std::string& prefix);
// 1 when both lines have the same quote prefix or both have none, and b is not indented; else 0.
int SameQuotePrefix(std::string_view a, std::string_view b);
// 1 when the line, behind its quote prefix, starts with more than 4 blanks or TABs and holds more than them.
int IsIndentedLine(std::string_view line);

// In a forwarded text, every "VkM" marker with W or B, the digit 1 or 2 and a non-zero number gets the digit '4'.
void PatchForwardedMediaMarkers(std::string& text);

}  // namespace core
