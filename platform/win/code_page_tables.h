#pragma once
// Byte-to-Unicode tables of the supported code pages (data only).

#include <array>

namespace platform::win::detail {

extern const std::array<char16_t, 256> kCp437ToUnicode;
extern const std::array<char16_t, 256> kCp866ToUnicode;
extern const std::array<char16_t, 256> kCp1251ToUnicode;
extern const std::array<char16_t, 256> kCp1252ToUnicode;

}  // namespace platform::win::detail
