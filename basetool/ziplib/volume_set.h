#pragma once
// The volumes of a spanned set read as one stream: disk 0 first, each following on where the one before ends.
// Offsets in the set's records are per disk; GlobalOf turns a disk and an offset into a position of this stream.

#include <cstdint>
#include <memory>
#include <vector>

#include "basetool/ziplib/streams.h"

namespace basetool::ziplib {

class TQbVolumeSetStream : public TStream
{
public:
    // The volumes in disk order.
    explicit TQbVolumeSetStream(std::vector<std::unique_ptr<TFileStream>> volumes);

    std::size_t Read(void* buffer, std::size_t count) override;
    // A set is only read.
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, int origin) override;
    std::int64_t Size() override { return m_total; }

    // The position of an offset on a disk; -1 when the set has no such disk or the offset lies beyond it.
    std::int64_t GlobalOf(std::uint16_t disk, std::int64_t offset) const;
    // The disk the current position lies on.
    std::uint16_t CurrentDisk() const;
    std::size_t Disks() const { return m_volumes.size(); }

private:
    std::vector<std::unique_ptr<TFileStream>> m_volumes;
    std::vector<std::int64_t> m_starts;  // the position of each disk's first byte
    std::int64_t m_total = 0;
    std::int64_t m_position = 0;
};

}  // namespace basetool::ziplib
