#include "basetool/ziplib/volume_set.h"

#include <algorithm>

namespace basetool::ziplib {

TQbVolumeSetStream::TQbVolumeSetStream(std::vector<std::unique_ptr<TFileStream>> volumes)
    : m_volumes(std::move(volumes))
{
    for (auto& v : m_volumes) {
        m_starts.push_back(m_total);
        m_total += v->Size();
    }
}

std::size_t TQbVolumeSetStream::Read(void* buffer, std::size_t count)
{
    auto* to = static_cast<std::uint8_t*>(buffer);
    std::size_t done = 0;
    while (done < count && m_position < m_total) {
        const std::uint16_t disk = CurrentDisk();
        TFileStream& volume = *m_volumes[disk];
        const std::int64_t in_volume = m_position - m_starts[disk];
        const std::int64_t left_in_volume = volume.Size() - in_volume;
        const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(left_in_volume, count - done));
        volume.SetPosition(in_volume);
        const std::size_t got = volume.Read(to + done, want);
        if (got == 0)
            break;
        done += got;
        m_position += static_cast<std::int64_t>(got);
    }
    return done;
}

std::size_t TQbVolumeSetStream::Write(const void* buffer, std::size_t count)
{
    (void)buffer;
    (void)count;
    return 0;
}

std::int64_t TQbVolumeSetStream::Seek(std::int64_t offset, int origin)
{
    std::int64_t to = offset;
    if (origin == soFromCurrent)
        to += m_position;
    else if (origin == soFromEnd)
        to += m_total;
    m_position = std::clamp<std::int64_t>(to, 0, m_total);
    return m_position;
}

std::int64_t TQbVolumeSetStream::GlobalOf(std::uint16_t disk, std::int64_t offset) const
{
    if (disk >= m_volumes.size() || offset < 0 || offset > m_volumes[disk]->Size())
        return -1;
    return m_starts[disk] + offset;
}

std::uint16_t TQbVolumeSetStream::CurrentDisk() const
{
    const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), m_position);
    const auto disk = static_cast<std::size_t>(it - m_starts.begin()) - 1;
    // A position at a disk's very end reads on the next disk that has bytes.
    std::size_t d = disk;
    while (d + 1 < m_volumes.size() && m_position >= m_starts[d] + m_volumes[d]->Size())
        ++d;
    return static_cast<std::uint16_t>(d);
}

}  // namespace basetool::ziplib
