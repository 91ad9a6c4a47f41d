#pragma once
// Small utilities of the library: CRC-32 steps, progress percentages, minimum and maximum, bit reversal.

#include <cstdint>
#include <functional>

namespace basetool::ziplib {

// CRC-32 (reflected, polynomial 0xEDB88320) over at most 65,535 bytes, the running value taken and returned as
// it is: no inversion at either end.
std::uint32_t QbCrc32Update(std::uint32_t crc, const void* buffer, std::uint16_t length);
std::uint32_t QbUpdateCrc32(std::uint8_t byte, std::uint32_t crc);

// 0 to 100. Totals above 16,384,000 are scaled down by 256 first (with rounding) so that part * 100 stays in
// range; a total of 0 or less gives 0.
int QbPercentOf(std::int64_t part, std::int64_t total);

std::uint32_t QbMinOf(std::uint32_t a, std::uint32_t b);
std::int32_t QbMaxOf(std::int32_t a, std::int32_t b);

// Progress as a percentage that an event hears only when it moved since the event last heard it.
class QbPercentReporter
{
public:
    using Event = std::function<void(std::uint8_t percent, bool& abort)>;
    // True when the event asked to abort.
    bool Report(std::int64_t done, std::int64_t total, const Event& event);
    void Reset() { m_last = -1; }

private:
    int m_last = -1;
};

// The low bit_count bits (up to 16) of code in reverse order.
std::uint32_t QbReverseBits(std::uint32_t code, unsigned bit_count);
// The low 16 bits reversed, the high 16 bits kept.
std::uint32_t QbReverseBits(std::uint32_t code);

}  // namespace basetool::ziplib
