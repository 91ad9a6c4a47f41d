#pragma once
// The text fields of the message base as the tool reads and writes them: a field of n + 1 bytes holds at most
// n characters and a NUL. Shared by the area list, the mail headers, the text records and the vmf records.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace basetool {

// The field of n + 1 bytes at the offset: the characters before the first NUL, each byte below 32 as '!'; a
// field without a NUL in its n + 1 bytes reads as an empty text.
std::string FixedToStr(std::span<const std::uint8_t> record, std::size_t at, std::size_t n);
// Zeroes the n + 1 bytes of the field and copies at most n characters of the text into it, so that it always ends
// in a NUL.
void StrToFixed(std::span<std::uint8_t> record, std::size_t at, std::size_t n, std::string_view text);

}  // namespace basetool
