#pragma once
// Hexadecimal numbers in texts: one digit's value, and a number read the way the C library's "%x" reads it.

#include <cstdint>
#include <string_view>

namespace core {

// 0 to 15 for '0'-'9', 'a'-'f' and 'A'-'F'; -1 for any other character.
int HexDigitValue(char c);

// Hexadecimal digits after optional blanks and TABs and an optional "0x"; keeps the low 32 bits of a longer
// number. false, with out untouched, when no digit follows.
bool ScanHex(std::string_view text, std::uint32_t& out);

}  // namespace core
