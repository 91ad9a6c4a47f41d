#include "basetool/ziplib/qb_utils.h"

#include <array>

#include "archive/engines/crc/crc_tables.h"

namespace basetool::ziplib {

namespace {

constexpr std::array<std::uint8_t, 256> MakeReversal()
{
    std::array<std::uint8_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned r = 0;
        for (unsigned b = 0; b < 8; ++b)
            r |= ((i >> b) & 1u) << (7 - b);
        t[i] = static_cast<std::uint8_t>(r);
    }
    return t;
}

constexpr auto kReversed = MakeReversal();

std::uint32_t Reverse16(std::uint32_t code)
{
    return (static_cast<std::uint32_t>(kReversed[code & 0xFF]) << 8) | kReversed[(code >> 8) & 0xFF];
}

}  // namespace

std::uint32_t QbCrc32Update(std::uint32_t crc, const void* buffer, std::uint16_t length)
{
    archive::Crc32Update(static_cast<const std::uint8_t*>(buffer), length, crc);
    return crc;
}

std::uint32_t QbUpdateCrc32(std::uint8_t byte, std::uint32_t crc)
{
    return archive::Crc32Byte(byte, crc);
}

int QbPercentOf(std::int64_t part, std::int64_t total)
{
    if (total > 16384000) {
        part = (part + 128) >> 8;
        total = (total + 128) >> 8;
    }
    if (total <= 0)
        return 0;
    if (part < total)
        return static_cast<int>(part * 100 / total);
    return 100;
}

bool QbPercentReporter::Report(std::int64_t done, std::int64_t total, const Event& event)
{
    const int percent = QbPercentOf(done, total);
    if (percent == m_last)
        return false;
    m_last = percent;
    if (!event)
        return false;
    bool abort = false;
    event(static_cast<std::uint8_t>(percent), abort);
    return abort;
}

std::uint32_t QbMinOf(std::uint32_t a, std::uint32_t b)
{
    return a < b ? a : b;
}

std::int32_t QbMaxOf(std::int32_t a, std::int32_t b)
{
    return a > b ? a : b;
}

std::uint32_t QbReverseBits(std::uint32_t code, unsigned bit_count)
{
    if (bit_count == 0 || bit_count > 16)
        return 0;
    return Reverse16(code) >> (16 - bit_count);
}

std::uint32_t QbReverseBits(std::uint32_t code)
{
    return (code & 0xFFFF0000u) | Reverse16(code);
}

}  // namespace basetool::ziplib
