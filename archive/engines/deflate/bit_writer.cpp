#include "archive/engines/deflate/bit_writer.h"

namespace archive::deflate {

void BitWriter::FlushBuffer()
{
    if (m_out_len == 0)
        return;
    m_channel.WriteArchive(m_out, m_out_len);
    m_written += m_out_len;
    m_out_len = 0;
}

void BitWriter::PutByte(unsigned value)
{
    if (m_out_len == kOutBufSize)
        FlushBuffer();
    m_out[m_out_len++] = static_cast<std::uint8_t>(value);
}

void BitWriter::PutShort(unsigned value)
{
    if (m_out_len + 2 > kOutBufSize)
        FlushBuffer();
    m_out[m_out_len++] = static_cast<std::uint8_t>(value);
    m_out[m_out_len++] = static_cast<std::uint8_t>(value >> 8);
}

void BitWriter::AlignToByte()
{
    if (m_valid > 8)
        PutShort(m_buf);
    else if (m_valid > 0)
        PutByte(m_buf);
    m_buf = 0;
    m_valid = 0;
}

void BitWriter::WriteRaw(const std::uint8_t* bytes, std::size_t count)
{
    AlignToByte();
    FlushBuffer();
    if (count == 0)
        return;
    m_channel.WriteArchive(bytes, count);
    m_written += static_cast<std::uint32_t>(count);
}

}  // namespace archive::deflate
