#include "core/util/crc.h"

#include <array>

namespace core {

namespace {

// Entry i is the CRC of the single byte i under the polynomial and bit order.
constexpr std::array<std::uint32_t, 256> ReflectedTable32(std::uint32_t polynomial)
{
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (c >> 1) ^ polynomial : c >> 1;
        t[i] = c;
    }
    return t;
}

constexpr std::array<std::uint16_t, 256> ReflectedTable16(std::uint16_t polynomial)
{
    std::array<std::uint16_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (c >> 1) ^ polynomial : c >> 1;
        t[i] = static_cast<std::uint16_t>(c);
    }
    return t;
}

constexpr std::array<std::uint16_t, 256> MsbFirstTable16(std::uint16_t polynomial)
{
    std::array<std::uint16_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i << 8;
        for (int k = 0; k < 8; ++k)
            c = (c & 0x8000) ? (c << 1) ^ polynomial : c << 1;
        t[i] = static_cast<std::uint16_t>(c);
    }
    return t;
}

constexpr auto kCrc32Table = ReflectedTable32(0xEDB88320u);
constexpr auto kCrc16Table = MsbFirstTable16(0x1021);
constexpr auto kCrc16ReflectedTable = ReflectedTable16(0x8408);

}  // namespace

std::uint32_t Crc32Update(std::uint32_t crc, std::uint8_t byte) { return kCrc32Table[(crc ^ byte) & 0xFF] ^ (crc >> 8); }

std::uint16_t Crc16Update(std::uint16_t crc, std::uint8_t byte)
{
    return static_cast<std::uint16_t>(kCrc16Table[crc >> 8] ^ (crc << 8) ^ byte);
}

std::uint16_t Crc16ReflectedUpdate(std::uint16_t crc, std::uint8_t byte)
{
    return static_cast<std::uint16_t>(kCrc16ReflectedTable[(crc ^ byte) & 0xFF] ^ (crc >> 8));
}

std::uint32_t Crc32(const void* data, std::size_t length)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i)
        crc = Crc32Update(crc, p[i]);
    return crc;
}

std::uint16_t Crc16(const void* data, std::size_t length)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < length; ++i)
        crc = Crc16Update(crc, p[i]);
    return crc;
}

std::uint16_t Crc16Reflected(const void* data, std::size_t length)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < length; ++i)
        crc = Crc16ReflectedUpdate(crc, p[i]);
    return crc;
}

}  // namespace core
