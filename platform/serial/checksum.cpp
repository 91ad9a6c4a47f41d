#include "platform/serial/checksum.h"

#include <array>

namespace platform::serial {

namespace {

// Entry i is the CRC of the single byte i under the polynomial and bit order.
constexpr std::array<std::uint32_t, 256> ReflectedTable(std::uint32_t polynomial)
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

constexpr auto kCrc32Table = ReflectedTable(0xEDB88320u);
constexpr auto kCrc16Table = MsbFirstTable16(0x1021);
constexpr auto kCrc16ReflectedTable = ReflectedTable(0x8408);

}  // namespace

std::uint32_t Crc32Step(std::uint32_t crc, std::uint8_t byte)
{
    return kCrc32Table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
}

std::uint16_t Crc16AugmentedStep(std::uint16_t crc, std::uint8_t byte)
{
    return static_cast<std::uint16_t>(kCrc16Table[crc >> 8] ^ (crc << 8) ^ byte);
}

std::uint16_t Crc16Step(std::uint16_t crc, std::uint8_t byte)
{
    return static_cast<std::uint16_t>((crc << 8) ^ kCrc16Table[((crc >> 8) ^ byte) & 0xFF]);
}

std::uint16_t Crc16ReflectedStep(std::uint16_t crc, std::uint8_t byte)
{
    return static_cast<std::uint16_t>(kCrc16ReflectedTable[(crc ^ byte) & 0xFF] ^ (crc >> 8));
}

void Crc16Block(const void* data, std::size_t length, std::uint16_t& crc)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::uint16_t c = 0;
    for (std::size_t i = 0; i < length; ++i)
        c = Crc16Step(c, p[i]);
    crc = c;
}

std::uint32_t Crc16Update(std::uint32_t accumulator, std::uint8_t byte)
{
    return Crc16Step(static_cast<std::uint16_t>(accumulator), byte);
}

void Crc32Block(const void* data, std::size_t length, std::uint32_t& crc)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::uint32_t c = crc;
    for (std::size_t i = 0; i < length; ++i)
        c = Crc32Step(c, p[i]);
    crc = c;
}

}  // namespace platform::serial
