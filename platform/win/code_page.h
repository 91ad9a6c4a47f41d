#pragma once
// Code pages: stored texts are OEM bytes, program texts ANSI bytes; only the window layer sees Unicode.
// The OEM/ANSI pair is process-wide (a setting; the default comes from the locale). Conversion, upper-casing
// and case-insensitive comparison go through 256-entry tables of the code page concerned.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::win {

enum class CodePage { Cp437, Cp866, Cp1251, Cp1252 };

struct CodePagePair
{
    CodePage oem;
    CodePage ansi;
};

// CP866/CP1251 for a Russian locale (LC_ALL, LC_MESSAGES or LANG beginning with "ru"), else CP437/CP1252.
CodePagePair DefaultCodePages();
// The pair in use: set at start-up from the station's setting and read from any thread. Until then the
// locale's pair, asked once.
CodePagePair CurrentCodePages();
void SetCodePages(CodePagePair pair);
// "866", "cp866", "CP1251" ... -> the code page; false for an unknown name.
bool ParseCodePageName(std::string_view name, CodePage& out);
const char* CodePageName(CodePage cp);  // "CP866" and so on

// One byte of a code page as a Unicode code point, and back ('?' when the page has no such character).
char16_t ByteToUnicode(std::uint8_t byte, CodePage cp);
std::uint8_t UnicodeToByte(char32_t code_point, CodePage cp);

// Whole texts between a code page and UTF-8 (for the window layer and for outside tools).
std::string ToUtf8(std::string_view bytes, CodePage cp);
std::string FromUtf8(std::string_view utf8, CodePage cp);

// OEM <-> ANSI of the current pair, byte by byte; characters the target page lacks become their nearest
// look-alike (box drawing to '+', '-', '|') or '?'.
std::string OemToAnsi(std::string_view oem);
std::string AnsiToOem(std::string_view ansi);
void OemToAnsiInPlace(char* text, std::size_t length);
void AnsiToOemInPlace(char* text, std::size_t length);
std::uint8_t OemToAnsiByte(std::uint8_t byte);
std::uint8_t AnsiToOemByte(std::uint8_t byte);

// Upper and lower case within one code page (letters of that page only, Cyrillic included).
std::uint8_t UpperByte(std::uint8_t byte, CodePage cp);
std::uint8_t LowerByte(std::uint8_t byte, CodePage cp);
std::string UpperCase(std::string_view text, CodePage cp);
std::string LowerCase(std::string_view text, CodePage cp);
// Comparison without regard to case: <0, 0, >0 like strcmp, comparing upper-cased bytes.
int CompareNoCase(std::string_view a, std::string_view b, CodePage cp);
bool EqualsNoCase(std::string_view a, std::string_view b, CodePage cp);

// The same with the ANSI page of the current pair (program texts, typed patterns, file names).
std::string UpperAnsi(std::string_view text);
int CompareNoCaseAnsi(std::string_view a, std::string_view b);
bool EqualsNoCaseAnsi(std::string_view a, std::string_view b);

}  // namespace platform::win
