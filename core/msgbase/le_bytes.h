#pragma once
// Fixed text fields of the message base records, beside the little-endian field readers they are used with.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "core/util/byte_fields.h"

namespace core {

// A zero-terminated text in a fixed field of N bytes. The raw bytes are kept as stored (also those behind the
// terminator), so a record read and written again comes out unchanged; setting a text zero-fills the rest.
template <std::size_t N> struct FixedText
{
    std::array<char, N> bytes{};

    // The text up to its terminator; a field without one (a damaged record) gives its first N - 1 bytes.
    std::string Get() const { return std::string(View()); }
    // The same text in place, for as long as the field lives.
    std::string_view View() const
    {
        const auto end = std::find(bytes.begin(), bytes.end() - 1, '\0');
        return std::string_view(bytes.data(), static_cast<std::size_t>(end - bytes.begin()));
    }
    // Stores at most N - 1 bytes of the text and zero-fills the rest of the field.
    void Set(std::string_view text)
    {
        bytes.fill('\0');
        std::memcpy(bytes.data(), text.data(), std::min(text.size(), N - 1));
    }
    bool Empty() const { return bytes[0] == '\0'; }
    static constexpr std::size_t Capacity() { return N - 1; }

    void ReadFrom(std::span<const std::uint8_t> b, std::size_t at) { std::memcpy(bytes.data(), b.data() + at, N); }
    void WriteTo(std::span<std::uint8_t> b, std::size_t at) const { std::memcpy(b.data() + at, bytes.data(), N); }
};

}  // namespace core
