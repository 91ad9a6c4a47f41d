#pragma once
// Two small streams of the decoders. The sliding window keeps the last 40 KB written in five chunks of 8 KB
// and writes older chunks through to its target; the bit bucket is a bounded ring that takes any amount of
// writing and keeps only the latest bytes, for testing an entry without storing it. Both start zero-filled, so
// nothing read in front of the first byte written is left over from elsewhere.

#include <array>
#include <cstdint>
#include <vector>

#include "basetool/ziplib/streams.h"

namespace basetool::ziplib {

class TqbSlidingWindowStream : public TStream
{
public:
    static constexpr std::int32_t kChunkSize = 8192;
    static constexpr int kChunks = 5;
    static constexpr std::int32_t kMaxTransfer = 32768;

    explicit TqbSlidingWindowStream(TStream& target);
    // Writes out what is not yet in the target, when Close was not called; failures are not heard of then.
    ~TqbSlidingWindowStream() override;

    // Only at the end of the stream; at most 32,768 bytes a call.
    std::size_t Write(const void* buffer, std::size_t count) override;
    // At most 32,768 bytes, not beyond the size.
    std::size_t Read(void* buffer, std::size_t count) override;
    // The new position must lie between the buffer start and the size.
    std::int64_t Seek(std::int64_t offset, int origin) override;
    std::int64_t Size() override { return m_size; }
    // Writes all five chunks out (the older ones again, at their places) when anything is not yet in the target.
    void Close();

    std::int64_t BufferStart() const { return m_buffer_start; }

private:
    void WriteChunk(int chunk, std::int32_t length);

    TStream& m_target;
    std::array<std::vector<std::uint8_t>, kChunks> m_chunks;  // oldest to newest; the newest takes the writes
    std::int64_t m_size = 0;
    std::int64_t m_buffer_start = -(kChunks - 1) * static_cast<std::int64_t>(kChunkSize);
    std::int64_t m_position = 0;
    std::int32_t m_last_position = 0;  // bytes used in the newest chunk
    bool m_dirty = false;
    bool m_closed = false;
};

class TQbBitBucketStream : public TStream
{
public:
    // 4,096, 8,192 or 32,768 as asked, any other request 32,768; then 1,024 more.
    explicit TQbBitBucketStream(std::int32_t requested_size);

    std::size_t Write(const void* buffer, std::size_t count) override;
    std::size_t Read(void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, int origin) override;
    std::int64_t Size() override { return m_size; }

    std::int32_t BufferSize() const { return static_cast<std::int32_t>(m_buffer.size()); }

private:
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_tail = 0;        // where the next write goes
    std::size_t m_buffer_pos = 0;  // where the next read comes from
    std::int64_t m_size = 0;
    std::int64_t m_position = 0;
};

}  // namespace basetool::ziplib
