#pragma once
// How the block readers of platform/arclibs reach an archive: a function that reads bytes at an offset; and
// the little-endian fields they are made of.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform::arclibs {

// Reads exactly count bytes at offset; false on a short read.
using ReadAtFn = std::function<bool(std::int64_t offset, std::uint8_t* buffer, std::size_t count)>;

// Little-endian fields.
inline std::uint16_t LeU16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t LeU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace platform::arclibs
