#include "platform/arclibs/rar_set.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::arclibs {

namespace {

constexpr std::int64_t kMarkerSearch = 1 << 20;  // how far a self-extracting archive's marker is looked for

class VolumeFile
{
public:
    explicit VolumeFile(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        struct stat st;
        if (m_fd >= 0 && ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode))
            m_size = st.st_size;
        else
            Close();
    }
    ~VolumeFile() { Close(); }
    VolumeFile(const VolumeFile&) = delete;
    VolumeFile& operator=(const VolumeFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    std::int64_t Size() const { return m_size; }
    ReadAtFn Reader() const
    {
        const int fd = m_fd;
        return [fd](std::int64_t offset, std::uint8_t* buffer, std::size_t count) {
            std::size_t done = 0;
            while (done < count) {
                const ssize_t n = ::pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
                if (n <= 0)
                    return false;
                done += static_cast<std::size_t>(n);
            }
            return true;
        };
    }
    // The offset of the first marker in the first MiB, or -1.
    std::int64_t FindMarker() const
    {
        const std::int64_t n = m_size < kMarkerSearch ? m_size : kMarkerSearch;
        std::string head(static_cast<std::size_t>(n), '\0');
        if (n < 7 || !Reader()(0, reinterpret_cast<std::uint8_t*>(head.data()), head.size()))
            return -1;
        const auto at = head.find(std::string("Rar!\x1A\x07", 6));
        return at == std::string::npos ? -1 : static_cast<std::int64_t>(at);
    }

private:
    void Close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    int m_fd;
    std::int64_t m_size = 0;
};

}  // namespace

RarSetStatus RarVolumeSet::Open(const std::string& path)
{
    m_volumes.clear();
    m_entries.clear();
    m_damaged = false;
    m_more_volumes = false;
    return Walk(path, true);
}

RarSetStatus RarVolumeSet::AddVolume(const std::string& path)
{
    return Walk(path, false);
}

std::string RarVolumeSet::ExpectedNextVolume() const
{
    return m_volumes.empty() ? std::string() : NextRarVolumeName(m_volumes.back(), m_info.new_numbering);
}

RarSetStatus RarVolumeSet::Walk(const std::string& path, bool first)
{
    VolumeFile file(path);
    if (!file.IsOpen())
        return RarSetStatus::CannotOpen;
    const std::int64_t start = file.FindMarker();
    if (start < 0)
        return RarSetStatus::NotRar;
    const ReadAtFn read = file.Reader();
    RarArchiveInfo info;
    switch (ReadRarStart(read, start, info)) {
    case RarStatus::Ok: break;
    case RarStatus::NotRar: return RarSetStatus::NotRar;
    case RarStatus::OtherVersion: return RarSetStatus::OtherVersion;
    case RarStatus::ShortMain: return RarSetStatus::Damaged;
    }
    if (info.encrypted_headers)
        return RarSetStatus::EncryptedHeaders;
    if (!first && info.layout != m_info.layout)
        return RarSetStatus::NotNextVolume;

    // Walked into a copy: a volume that does not fit leaves the set as it was.
    std::vector<RarSetEntry> entries = m_entries;
    const bool waiting = WaitsForEntry();
    bool continued = false;  // the entry the set waited for went on in this volume
    bool damaged = false;
    bool more_volumes = false;
    bool first_file = true;
    for (std::int64_t at = info.first_block; at < file.Size();) {
        RarBlock b;
        if (!ReadRarBlock(read, info.layout, at, file.Size(), b)) {
            if (at == info.first_block)
                return RarSetStatus::Damaged;
            damaged = true;
            break;
        }
        if (b.kind == RarBlockKind::End) {
            more_volumes = b.more_volumes;
            break;
        }
        if (b.kind == RarBlockKind::Encryption)
            return RarSetStatus::EncryptedHeaders;
        if (b.kind == RarBlockKind::File) {
            if (b.file.from_previous) {
                // Only the first file block of a volume can go on with the entry the set waits for; a part
                // with nothing before it in the set is passed over.
                if (!first && first_file) {
                    if (!waiting || entries.back().file.name != b.file.name)
                        return RarSetStatus::NotNextVolume;
                    RarSetEntry& e = entries.back();
                    e.file.crc = b.file.crc;
                    e.file.has_crc = b.file.has_crc;
                    e.file.packed_size += b.file.packed_size;
                    e.file.to_next = b.file.to_next;
                    e.complete = !b.file.to_next;
                    continued = true;
                }
            } else {
                if (!first && first_file && waiting)
                    return RarSetStatus::NotNextVolume;
                RarSetEntry e;
                e.file = b.file;
                e.volume = m_volumes.size();
                e.complete = !b.file.to_next;
                entries.push_back(std::move(e));
            }
            first_file = false;
        }
        at = b.next;
    }
    if (!first && waiting && !continued)
        return RarSetStatus::NotNextVolume;
    if (first)
        m_info = info;
    m_entries = std::move(entries);
    m_volumes.push_back(path);
    m_damaged = m_damaged || damaged;
    m_more_volumes = more_volumes && !damaged;
    return RarSetStatus::Ok;
}

}  // namespace platform::arclibs
