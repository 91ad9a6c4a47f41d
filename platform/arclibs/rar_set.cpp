#include "platform/arclibs/rar_set.h"

#include "platform/arclibs/archive_file.h"

namespace platform::arclibs {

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
    const ArchiveFile file(path);
    if (!file.IsOpen())
        return RarSetStatus::CannotOpen;
    // A self-extracting archive has the marker behind its program.
    const std::int64_t start = file.Find(std::string_view("Rar!\x1A\x07", 6));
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
