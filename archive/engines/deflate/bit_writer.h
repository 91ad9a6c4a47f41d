#pragma once
// Bit output of the deflate encoder: bits are packed from the low end of a 16-bit buffer, full 16 bits go
// low byte first into a 1 KB output buffer, which goes to the archive through the channel when full.

#include <cstdint>

#include "archive/engines/deflate/deflate_channel.h"

namespace archive::deflate {

class BitWriter
{
public:
    BitWriter(DeflateChannel& channel, std::uint32_t& written) : m_channel(channel), m_written(written) {}

    // Sends the low length bits of value (length 1 to 16), least significant first.
    void SendBits(unsigned value, unsigned length)
    {
        if (m_valid > kBufBits - length) {
            m_buf = static_cast<std::uint16_t>(m_buf | (value << m_valid));
            PutShort(m_buf);
            m_buf = static_cast<std::uint16_t>(value >> (kBufBits - m_valid));
            m_valid += length - kBufBits;
        } else {
            m_buf = static_cast<std::uint16_t>(m_buf | (value << m_valid));
            m_valid += length;
        }
    }

    // Pads to a byte boundary with zero bits.
    void AlignToByte();
    void PutShort(unsigned value);
    // Writes what the output buffer holds.
    void FlushBuffer();
    // Flushes bits and buffer, then writes bytes straight from the caller's memory.
    void WriteRaw(const std::uint8_t* bytes, std::size_t count);

private:
    static constexpr unsigned kBufBits = 16;
    static constexpr unsigned kOutBufSize = 1024;

    void PutByte(unsigned value);

    DeflateChannel& m_channel;
    std::uint32_t& m_written;  // the entry's compressed-size accumulator
    std::uint16_t m_buf = 0;
    unsigned m_valid = 0;  // bits held in m_buf
    std::uint8_t m_out[kOutBufSize] = {};
    unsigned m_out_len = 0;
};

}  // namespace archive::deflate
