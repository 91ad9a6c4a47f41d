#include "archive/core/crc_tables.h"

#include <array>

namespace archive {

namespace {

constexpr std::array<std::uint32_t, 256> MakeCrc32()
{
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}

constexpr std::array<std::uint16_t, 256> MakeCrc16()
{
    std::array<std::uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xA001u ^ (c >> 1) : c >> 1;
        t[i] = static_cast<std::uint16_t>(c);
    }
    return t;
}

constexpr auto kCrc32 = MakeCrc32();
constexpr auto kCrc16 = MakeCrc16();

}  // namespace

const std::uint32_t kCrc32Table[256] = {
#define ROW(i) kCrc32[i], kCrc32[i + 1], kCrc32[i + 2], kCrc32[i + 3], kCrc32[i + 4], kCrc32[i + 5], \
               kCrc32[i + 6], kCrc32[i + 7]
    ROW(0), ROW(8), ROW(16), ROW(24), ROW(32), ROW(40), ROW(48), ROW(56), ROW(64), ROW(72), ROW(80),
    ROW(88), ROW(96), ROW(104), ROW(112), ROW(120), ROW(128), ROW(136), ROW(144), ROW(152), ROW(160),
    ROW(168), ROW(176), ROW(184), ROW(192), ROW(200), ROW(208), ROW(216), ROW(224), ROW(232), ROW(240),
    ROW(248),
#undef ROW
};

const std::uint16_t kCrc16Table[256] = {
#define ROW(i) kCrc16[i], kCrc16[i + 1], kCrc16[i + 2], kCrc16[i + 3], kCrc16[i + 4], kCrc16[i + 5], \
               kCrc16[i + 6], kCrc16[i + 7]
    ROW(0), ROW(8), ROW(16), ROW(24), ROW(32), ROW(40), ROW(48), ROW(56), ROW(64), ROW(72), ROW(80),
    ROW(88), ROW(96), ROW(104), ROW(112), ROW(120), ROW(128), ROW(136), ROW(144), ROW(152), ROW(160),
    ROW(168), ROW(176), ROW(184), ROW(192), ROW(200), ROW(208), ROW(216), ROW(224), ROW(232), ROW(240),
    ROW(248),
#undef ROW
};

void Crc32Update(const std::uint8_t* buffer, std::size_t length, std::uint32_t& crc)
{
    std::uint32_t c = crc;
    for (std::size_t i = 0; i < length; ++i)
        c = kCrc32Table[(c ^ buffer[i]) & 0xFF] ^ (c >> 8);
    crc = c;
}

void Crc16Update(const std::uint8_t* buffer, std::size_t length, std::uint16_t& crc)
{
    std::uint16_t c = crc;
    for (std::size_t i = 0; i < length; ++i)
        c = static_cast<std::uint16_t>(kCrc16Table[(c ^ buffer[i]) & 0xFF] ^ (c >> 8));
    crc = c;
}

}  // namespace archive
