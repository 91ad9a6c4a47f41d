#include "archive/engines/crc/crc_tables.h"

#include <array>

#include "archive/engines/crc/crc_fold.h"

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

// Below this the carry-less path does not pay for its set-up.
constexpr std::size_t kFoldFrom = 256;

// Eight tables for eight bytes at a time: table k gives the CRC of a byte followed by k zero bytes.
std::array<std::array<std::uint32_t, 256>, 8> MakeSlices()
{
    std::array<std::array<std::uint32_t, 256>, 8> t{};
    t[0] = kCrc32;
    for (unsigned k = 1; k < 8; ++k) {
        for (unsigned i = 0; i < 256; ++i)
            t[k][i] = (t[k - 1][i] >> 8) ^ kCrc32[t[k - 1][i] & 0xFF];
    }
    return t;
}

const std::array<std::array<std::uint32_t, 256>, 8> kSlices = MakeSlices();
constexpr auto kCrc16 = MakeCrc16();

}  // namespace

const std::uint32_t kCrc32Table[256] = {
#define ROW(i)                                                                                                         \
    kCrc32[i], kCrc32[i + 1], kCrc32[i + 2], kCrc32[i + 3], kCrc32[i + 4], kCrc32[i + 5], kCrc32[i + 6], kCrc32[i + 7]
    ROW(0),   ROW(8),   ROW(16),  ROW(24),  ROW(32),  ROW(40),  ROW(48),  ROW(56),  ROW(64),  ROW(72),  ROW(80),
    ROW(88),  ROW(96),  ROW(104), ROW(112), ROW(120), ROW(128), ROW(136), ROW(144), ROW(152), ROW(160), ROW(168),
    ROW(176), ROW(184), ROW(192), ROW(200), ROW(208), ROW(216), ROW(224), ROW(232), ROW(240), ROW(248),
#undef ROW
};

const std::uint16_t kCrc16Table[256] = {
#define ROW(i)                                                                                                         \
    kCrc16[i], kCrc16[i + 1], kCrc16[i + 2], kCrc16[i + 3], kCrc16[i + 4], kCrc16[i + 5], kCrc16[i + 6], kCrc16[i + 7]
    ROW(0),   ROW(8),   ROW(16),  ROW(24),  ROW(32),  ROW(40),  ROW(48),  ROW(56),  ROW(64),  ROW(72),  ROW(80),
    ROW(88),  ROW(96),  ROW(104), ROW(112), ROW(120), ROW(128), ROW(136), ROW(144), ROW(152), ROW(160), ROW(168),
    ROW(176), ROW(184), ROW(192), ROW(200), ROW(208), ROW(216), ROW(224), ROW(232), ROW(240), ROW(248),
#undef ROW
};

void Crc32Update(const std::uint8_t* buffer, std::size_t length, std::uint32_t& crc)
{
    std::uint32_t c = crc;
    std::size_t i = 0;
    if (length >= kFoldFrom && Crc32FoldAvailable()) {
        i = length & ~std::size_t{15};
        c = Crc32Fold(c, buffer, i);
    }
    for (; i + 8 <= length; i += 8) {
        const std::uint32_t lo =
            c ^ (static_cast<std::uint32_t>(buffer[i]) | (static_cast<std::uint32_t>(buffer[i + 1]) << 8) |
                 (static_cast<std::uint32_t>(buffer[i + 2]) << 16) | (static_cast<std::uint32_t>(buffer[i + 3]) << 24));
        c = kSlices[7][lo & 0xFF] ^ kSlices[6][(lo >> 8) & 0xFF] ^ kSlices[5][(lo >> 16) & 0xFF] ^
            kSlices[4][lo >> 24] ^ kSlices[3][buffer[i + 4]] ^ kSlices[2][buffer[i + 5]] ^ kSlices[1][buffer[i + 6]] ^
            kSlices[0][buffer[i + 7]];
    }
    for (; i < length; ++i)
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
