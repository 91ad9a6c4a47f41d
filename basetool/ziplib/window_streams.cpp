#include "basetool/ziplib/window_streams.h"

#include <algorithm>
#include <cstring>

#include "basetool/ziplib/message_tables.h"
#include "basetool/ziplib/qb_exceptions.h"

namespace basetool::ziplib {

namespace {

[[noreturn]] void RaiseWindow(std::int32_t id)
{
    throw Exception(QbText(id));
}

}  // namespace

TqbSlidingWindowStream::TqbSlidingWindowStream(TStream& target) : m_target(target)
{
    for (auto& chunk : m_chunks)
        chunk.assign(kChunkSize, 0);
    (void)m_target.Seek(0, soFromBeginning);
}

TqbSlidingWindowStream::~TqbSlidingWindowStream()
{
    if (m_closed)
        return;
    try {
        Close();
    } catch (...) {
    }
}

void TqbSlidingWindowStream::WriteChunk(int chunk, std::int32_t length)
{
    const std::int64_t at = m_buffer_start + static_cast<std::int64_t>(chunk) * kChunkSize;
    if (at < 0 || length == 0)
        return;
    if (m_target.Seek(at, soFromBeginning) != at)
        RaiseWindow(81);
    if (m_target.Write(m_chunks[chunk].data(), static_cast<std::size_t>(length)) != static_cast<std::size_t>(length))
        RaiseWindow(82);
}

void TqbSlidingWindowStream::Close()
{
    m_closed = true;
    if (!m_dirty)
        return;
    m_dirty = false;
    for (int chunk = 0; chunk < kChunks - 1; ++chunk)
        WriteChunk(chunk, kChunkSize);
    WriteChunk(kChunks - 1, m_last_position);
}

std::size_t TqbSlidingWindowStream::Write(const void* buffer, std::size_t count)
{
    if (m_position != m_size)
        RaiseWindow(80);
    count = std::min<std::size_t>(count, kMaxTransfer);
    const auto* from = static_cast<const std::uint8_t*>(buffer);
    std::size_t left = count;
    while (left > 0) {
        const std::size_t n = std::min<std::size_t>(left, static_cast<std::size_t>(kChunkSize - m_last_position));
        std::memcpy(m_chunks[kChunks - 1].data() + m_last_position, from, n);
        m_dirty = true;
        m_last_position += static_cast<std::int32_t>(n);
        from += n;
        left -= n;
        m_size += static_cast<std::int64_t>(n);
        m_position = m_size;
        if (m_last_position == kChunkSize) {
            // The window slides: the oldest chunk goes to the target and its buffer becomes the newest.
            WriteChunk(0, kChunkSize);
            std::rotate(m_chunks.begin(), m_chunks.begin() + 1, m_chunks.end());
            m_buffer_start += kChunkSize;
            m_last_position = 0;
        }
    }
    return count;
}

std::size_t TqbSlidingWindowStream::Read(void* buffer, std::size_t count)
{
    count = std::min<std::size_t>(count, kMaxTransfer);
    if (m_position >= m_size)
        return 0;
    count = std::min<std::size_t>(count, static_cast<std::size_t>(m_size - m_position));
    auto* to = static_cast<std::uint8_t*>(buffer);
    std::size_t left = count;
    while (left > 0) {
        const std::int64_t in_buffer = m_position - m_buffer_start;
        const auto chunk = static_cast<int>(in_buffer / kChunkSize);
        const auto in_chunk = static_cast<std::size_t>(in_buffer % kChunkSize);
        const std::size_t n = std::min<std::size_t>(left, kChunkSize - in_chunk);
        std::memcpy(to, m_chunks[chunk].data() + in_chunk, n);
        to += n;
        left -= n;
        m_position += static_cast<std::int64_t>(n);
    }
    return count;
}

std::int64_t TqbSlidingWindowStream::Seek(std::int64_t offset, int origin)
{
    std::int64_t to = 0;
    switch (origin) {
    case soFromBeginning: to = offset; break;
    case soFromCurrent: to = m_position + offset; break;
    case soFromEnd: to = m_size + offset; break;
    default: RaiseWindow(83);
    }
    if (to < m_buffer_start || to > m_size)
        RaiseWindow(84);
    m_position = to;
    return m_position;
}

TQbBitBucketStream::TQbBitBucketStream(std::int32_t requested_size)
{
    const std::int32_t size =
        requested_size == 4096 || requested_size == 8192 || requested_size == 32768 ? requested_size : 32768;
    m_buffer.assign(static_cast<std::size_t>(size) + 1024, 0);
}

std::size_t TQbBitBucketStream::Write(const void* buffer, std::size_t count)
{
    if (count > m_buffer.size())
        throw EQbBBSWriteTooManyBytes(static_cast<std::int32_t>(std::min<std::size_t>(count, INT32_MAX)));
    const auto* from = static_cast<const std::uint8_t*>(buffer);
    const std::size_t first = std::min(count, m_buffer.size() - m_tail);
    std::memcpy(m_buffer.data() + m_tail, from, first);
    std::memcpy(m_buffer.data(), from + first, count - first);
    m_tail = (m_tail + count) % m_buffer.size();
    m_size += static_cast<std::int64_t>(count);
    m_position = m_size;
    m_buffer_pos = m_tail;
    return count;
}

std::size_t TQbBitBucketStream::Read(void* buffer, std::size_t count)
{
    if (count > m_buffer.size() || static_cast<std::int64_t>(count) > m_size - m_position)
        throw EQbBBSReadTooManyBytes(static_cast<std::int32_t>(std::min<std::size_t>(count, INT32_MAX)));
    auto* to = static_cast<std::uint8_t*>(buffer);
    const std::size_t first = std::min(count, m_buffer.size() - m_buffer_pos);
    std::memcpy(to, m_buffer.data() + m_buffer_pos, first);
    std::memcpy(to + first, m_buffer.data(), count - first);
    m_buffer_pos = (m_buffer_pos + count) % m_buffer.size();
    m_position += static_cast<std::int64_t>(count);
    return count;
}

std::int64_t TQbBitBucketStream::Seek(std::int64_t offset, int origin)
{
    std::int64_t to = 0;
    switch (origin) {
    case soFromBeginning: to = offset; break;
    case soFromCurrent: to = m_position + offset; break;
    case soFromEnd: to = m_size + offset; break;
    default: throw EQbBBSInvalidOrigin();
    }
    if (to != m_size && (to > m_size || to < m_size - static_cast<std::int64_t>(m_buffer.size()) || to < 0))
        throw EQbBBSSeekOutsideBuffer();
    m_position = to;
    const auto back = static_cast<std::size_t>(m_size - to);
    m_buffer_pos = (m_tail + m_buffer.size() - back) % m_buffer.size();
    return m_position;
}

}  // namespace basetool::ziplib
