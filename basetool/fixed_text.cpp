#include "basetool/fixed_text.h"

#include <algorithm>
#include <cstring>

namespace basetool {

std::string FixedToStr(std::span<const std::uint8_t> record, std::size_t at, std::size_t n)
{
    const std::span<const std::uint8_t> field = record.subspan(at, n + 1);
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    if (end == field.end())
        return {};
    std::string text(field.begin(), end);
    // Bytes are compared unsigned: letters of the upper half of a code page stay letters.
    for (char& c : text)
        if (static_cast<std::uint8_t>(c) < 32)
            c = '!';
    return text;
}

void StrToFixed(std::span<std::uint8_t> record, std::size_t at, std::size_t n, std::string_view text)
{
    const std::span<std::uint8_t> field = record.subspan(at, n + 1);
    std::fill(field.begin(), field.end(), std::uint8_t{0});
    std::memcpy(field.data(), text.data(), std::min(text.size(), n));
}

}  // namespace basetool
