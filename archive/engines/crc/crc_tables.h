#pragma once
// CRC-32 (reflected, polynomial 0xEDB88320) and CRC-16 (reflected, polynomial 0xA001, as ARC, LHA and ZOO
// use it). The steps do not invert: callers start from and finish with what their format asks for.

#include <cstddef>
#include <cstdint>

namespace archive {

extern const std::uint32_t kCrc32Table[256];
extern const std::uint16_t kCrc16Table[256];

inline std::uint32_t Crc32Byte(std::uint8_t byte, std::uint32_t crc)
{
    return kCrc32Table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
}

void Crc32Update(const std::uint8_t* buffer, std::size_t length, std::uint32_t& crc);
void Crc16Update(const std::uint8_t* buffer, std::size_t length, std::uint16_t& crc);

}  // namespace archive
