#pragma once
// Little-endian integers and fixed text fields at given offsets of a record buffer. The stored records of the
// message base are read and written field by field through these, never as whole structs.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace core::le {

inline std::uint16_t GetU16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

inline std::uint32_t GetU32(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

inline std::int32_t GetI32(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::int32_t>(GetU32(b, at));
}

inline void PutU16(std::span<std::uint8_t> b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void PutU32(std::span<std::uint8_t> b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void PutI32(std::span<std::uint8_t> b, std::size_t at, std::int32_t v)
{
    PutU32(b, at, static_cast<std::uint32_t>(v));
}

template <std::size_t N>
void GetBytes(std::span<const std::uint8_t> b, std::size_t at, std::array<std::uint8_t, N>& out)
{
    std::memcpy(out.data(), b.data() + at, N);
}

template <std::size_t N> void PutBytes(std::span<std::uint8_t> b, std::size_t at, const std::array<std::uint8_t, N>& in)
{
    std::memcpy(b.data() + at, in.data(), N);
}

}  // namespace core::le

namespace core {

// A zero-terminated text in a fixed field of N bytes. The raw bytes are kept as stored (also those behind the
// terminator), so a record read and written again comes out unchanged; setting a text zero-fills the rest.
template <std::size_t N> struct FixedText
{
    std::array<char, N> bytes{};

    // The text up to its terminator; a field without one (a damaged record) gives its first N - 1 bytes.
    std::string Get() const
    {
        const auto end = std::find(bytes.begin(), bytes.end() - 1, '\0');
        return std::string(bytes.begin(), end);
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
