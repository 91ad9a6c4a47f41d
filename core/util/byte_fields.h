#pragma once
// Little-endian integers and zero-terminated texts at given offsets of a stored record or a wire header. Every
// record of the station is read and written field by field through these, never as a whole struct. The caller
// checks the size of the buffer against its record first; these do no bounds checks of their own.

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

// Files read whole into a std::string hold their bytes as char.
inline std::span<const std::uint8_t> AsBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::uint32_t GetU32(std::string_view b, std::size_t at)
{
    return GetU32(AsBytes(b), at);
}

inline void PutU16(std::span<std::uint8_t> b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void PutU32(std::span<std::uint8_t> b, std::size_t at, std::uint32_t v)
{
    for (std::size_t i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void PutI32(std::span<std::uint8_t> b, std::size_t at, std::int32_t v)
{
    PutU32(b, at, static_cast<std::uint32_t>(v));
}

inline void PutU32(std::span<char> b, std::size_t at, std::uint32_t v)
{
    PutU32(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(b.data()), b.size()), at, v);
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

// Appending forms, for records built front to back.
inline void AppendU16(std::string& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

inline void AppendU32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The text of a field of at most max bytes, up to its first NUL.
inline std::string GetText(std::span<const std::uint8_t> b, std::size_t at, std::size_t max)
{
    const auto* begin = reinterpret_cast<const char*>(b.data() + at);
    const auto* nul = static_cast<const char*>(std::memchr(begin, 0, max));
    return std::string(begin, nul != nullptr ? static_cast<std::size_t>(nul - begin) : max);
}

// Stores at most max bytes of the text; the rest of the field is left as it is (callers start from zeros).
inline void PutText(std::span<std::uint8_t> b, std::size_t at, std::size_t max, std::string_view text)
{
    const std::size_t n = std::min(text.size(), max);
    if (n > 0)
        std::memcpy(b.data() + at, text.data(), n);
}

}  // namespace core::le
