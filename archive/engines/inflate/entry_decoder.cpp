#include "archive/engines/inflate/entry_decoder.h"

#include <cstring>

namespace archive {

namespace {

constexpr std::size_t kInputSize = 32768;

}  // namespace

DecodeResult DecodeEntry(DecodeChannel& channel, const DecodeJob& job)
{
    EntryDecoder decoder(channel, job);
    return decoder.Run();
}

EntryDecoder::EntryDecoder(DecodeChannel& channel, const DecodeJob& job)
    : m_channel(channel), m_job(job), m_in(kInputSize), m_window(kHistory + kBlock + kSlack, 0)
{
}

EntryDecoder::~EntryDecoder() = default;

DecodeResult EntryDecoder::Run()
{
    try {
        switch (m_job.method) {
        case 1: Unshrink(); break;
        case 2:
        case 3:
        case 4:
        case 5: Unreduce(); break;
        case 6: Explode(); break;
        case 8: Inflate(); break;
        default: m_channel.Report(DecodeFailure::UnknownMethod, false); break;
        }
        Flush();
    } catch (...) {
        try {
            Flush();
        } catch (...) {
        }
        throw;
    }
    if (m_failed)
        return DecodeResult::Failed;
    return m_cancelled ? DecodeResult::Cancelled : DecodeResult::Done;
}

void EntryDecoder::Fail(DecodeFailure failure)
{
    m_failed = true;
    m_channel.Report(failure, true);
}

void EntryDecoder::MarkTruncated()
{
    if (m_cancelled || Cancelled() || m_failed)
        return;
    Fail(DecodeFailure::Truncated);
}

bool EntryDecoder::Refill()
{
    m_in_pos = 0;
    m_in_count = 0;
    if (Cancelled()) {
        m_cancelled = true;
        m_at_end = true;
        return false;
    }
    const std::size_t got = m_channel.ReadInput(m_in.data(), kInputSize);
    if (got > 0) {
        m_in_count = got;
        return true;
    }
    // The data has ended, or the channel could not go on (a disk of a spanned set refused) and cancelled.
    m_at_end = true;
    if (Cancelled())
        m_cancelled = true;
    return false;
}

bool EntryDecoder::NextByte(std::uint8_t& byte)
{
    if (m_in_pos >= m_in_count && !Refill())
        return false;
    byte = m_in[m_in_pos++];
    return true;
}

bool EntryDecoder::FillBits(unsigned n)
{
    // Eight bytes at once while the input buffer holds them: the bytes that fit are taken.
    if (m_bit_count < n && m_in_pos + 8 <= m_in_count) {
        std::uint64_t word = 0;
        for (int i = 7; i >= 0; --i)
            word = (word << 8) | m_in[m_in_pos + static_cast<std::size_t>(i)];
        m_bit_buf |= word << m_bit_count;
        const unsigned take = (63 - m_bit_count) >> 3;
        m_in_pos += take;
        m_bit_count += take * 8;
        if (m_bit_count < 64)
            m_bit_buf &= (1ull << m_bit_count) - 1;
        return true;
    }
    while (m_bit_count < n) {
        if (m_in_pos >= m_in_count && !Refill())
            return false;
        // Take as many whole bytes as fit, straight from the input buffer.
        while (m_bit_count <= 56 && m_in_pos < m_in_count) {
            m_bit_buf |= static_cast<std::uint64_t>(m_in[m_in_pos++]) << m_bit_count;
            m_bit_count += 8;
        }
    }
    return true;
}

bool EntryDecoder::GetBits(unsigned n, unsigned& value)
{
    if (n == 0) {
        value = 0;
        return true;
    }
    if (!FillBits(n))
        return false;
    value = PeekBits(n);
    DropBits(n);
    return true;
}

void EntryDecoder::PutByte(std::uint8_t byte)
{
    m_window[kHistory + m_window_count++] = byte;
    if (m_window_count == kBlock)
        Flush();
}

void EntryDecoder::WriteOut(const std::uint8_t* data, std::size_t count)
{
    if (count == 0 || m_overflow)
        return;
    // Never more than the entry says it holds: anything beyond is not written and fails the entry.
    const std::uint64_t limit = m_job.unpacked_size;
    std::size_t n = count;
    if (m_total_out + n > limit) {
        n = m_total_out < limit ? static_cast<std::size_t>(limit - m_total_out) : 0;
        m_overflow = true;
    }
    if (n > 0) {
        m_channel.WriteOutput(data, n);
        m_total_out += n;
    }
    if (m_overflow && !m_failed)
        Fail(DecodeFailure::TooLong);
}

void EntryDecoder::FlushBlock()
{
    // At most one block goes out; what a match wrote beyond it moves down with the history.
    const std::size_t held = m_window_count;
    const std::size_t n = held < kBlock ? held : kBlock;
    m_window_count = 0;
    if (!m_overflow) {
        const std::uint64_t before = m_total_out;
        WriteOut(m_window.data() + kHistory, n);
        if (m_overflow)
            m_total_out = before + n;
    }
    std::memmove(m_window.data(), m_window.data() + n, kHistory + held - n);
    m_window_count = held - n;
}

void EntryDecoder::Flush()
{
    while (m_window_count > 0)
        FlushBlock();
}

}  // namespace archive
