// The ZIP compressor: construction and the walk over an existing archive (end record, central directory,
// local headers), and copying its entries into the new archive.
#include "archive/compress/zip.h"

#include <vector>

#include "archive/compress/deflate_ahead.h"
#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"
#include "archive/formats/zip/zip_names.h"

namespace archive {

namespace {

// The end record is searched for in this much of the archive's tail.
constexpr std::uint32_t kEndSearchTail = 32768;

}  // namespace

TZip::TZip() : m_disk_media(DiskManager()), m_media(&m_disk_media)
{
    m_format_ext = ".ZIP";
    SetDefaultExt("");
    m_allowed_methods = (1u << static_cast<unsigned>(TCompressMethod::cmStore)) |
                        (1u << static_cast<unsigned>(TCompressMethod::cmDeflate));
    SetCompressMethod(TCompressMethod::cmDeflate);
    m_arc_type = TArcType::atZip;
    LeaveSpaceOnFirstDisk = 0;
}

TZip::~TZip() = default;

void TZip::SetArcType(TArcType)
{
    m_arc_type = TArcType::atZip;
}

void TZip::SetArchiveFile(const std::string& name)
{
    TCompBase::SetArchiveFile(name);
    m_archive_comment.clear();
    m_comments_changed = false;
    FreeEntries();
}

std::uint32_t TZip::GetLocalHeaderSize(bool)
{
    return kZipLocalSize;
}

// Finds the end record in the last 32 KB and checks that a central directory stands where it says. An
// archive whose directory cannot be found or lies on other disks counts as unreadable.
bool TZip::FindEndRecord(ArcHandle archive)
{
    m_unreadable = false;
    const std::uint32_t size = GetFileSizeOf(archive);
    const std::uint32_t tail = size < kEndSearchTail ? size : kEndSearchTail;
    std::vector<std::uint8_t> buf(tail);
    if (tail < kZipEndSize || !ReadAt(archive, size - tail, buf.data(), tail)) {
        m_unreadable = size > 0;
        return false;
    }
    for (std::uint32_t pos = tail - kZipEndSize + 1; pos-- > 0;) {
        if (GetU32(&buf[pos]) != kZipEndSig)
            continue;
        m_end.Read(&buf[pos]);
        m_end_offset = size - tail + pos;
        const bool one_disk =
            m_end.this_disk == 0 && m_end.directory_disk == 0 && m_end.entries_this_disk == m_end.entries_total;
        const bool inside = static_cast<std::uint64_t>(m_end.directory_offset) + m_end.directory_size <= m_end_offset;
        if (!one_disk || !inside) {
            m_unreadable = true;
            return false;
        }
        if (m_end.entries_total == 0)
            return false;  // an empty archive: nothing to walk
        std::uint8_t central[kZipCentralSize];
        if (!ReadAt(archive, m_end.directory_offset, central, sizeof central) || GetU32(central) != kZipCentralSig) {
            m_unreadable = true;
            return false;
        }
        m_central.Read(central);
        return true;
    }
    m_unreadable = true;
    return false;
}

std::uint32_t TZip::EntriesStart(ArcHandle archive)
{
    if (!FindEndRecord(archive))
        return m_unreadable ? 0 : m_end.directory_offset;
    return m_central.local_header_offset;
}

bool TZip::ReadFirstHeader(std::string& name, ArcHandle archive, bool central)
{
    m_archive_comment.clear();
    if (!FindEndRecord(archive))
        return false;
    if (central) {
        const std::uint32_t size = GetFileSizeOf(archive);
        const std::uint32_t at = m_end_offset + kZipEndSize;
        const std::uint32_t length = at + m_end.comment_length <= size ? m_end.comment_length : size - at;
        m_archive_comment.resize(length);
        if (length > 0 && !ReadAt(archive, at, m_archive_comment.data(), length))
            m_archive_comment.clear();
        m_next_pos = m_end.directory_offset;
    } else {
        m_next_pos = m_central.local_header_offset;
    }
    m_cur_pos = m_next_pos;
    return ReadHeader(archive, name, central);
}

bool TZip::ReadHeader(ArcHandle archive, std::string& name, bool central)
{
    m_cur_pos = m_next_pos;
    const std::uint32_t size = GetFileSizeOf(archive);
    if (central) {
        std::uint8_t record[kZipCentralSize];
        if (m_cur_pos >= m_end_offset || !ReadAt(archive, m_cur_pos, record, sizeof record) ||
            GetU32(record) != kZipCentralSig)
            return false;
        m_central.Read(record);
        std::string raw(m_central.name_length, '\0');
        if (!ReadAt(archive, m_cur_pos + kZipCentralSize, raw.data(), raw.size()))
            return false;
        name = ZipNameFromRecord(raw, m_central.flags, TranslateOemChar);
        m_next_pos =
            m_cur_pos + kZipCentralSize + m_central.name_length + m_central.extra_length + m_central.comment_length;
        return m_next_pos <= size;
    }
    std::uint8_t record[kZipLocalSize];
    if (!ReadAt(archive, m_cur_pos, record, sizeof record) || GetU32(record) != kZipLocalSig)
        return false;
    m_local.Read(record);
    std::string raw(m_local.name_length, '\0');
    if (!ReadAt(archive, m_cur_pos + kZipLocalSize, raw.data(), raw.size()))
        return false;
    name = ZipNameFromRecord(raw, m_local.flags, TranslateOemChar);
    m_next_pos = m_cur_pos + kZipLocalSize + m_local.name_length + m_local.extra_length + m_local.packed_size;
    return m_next_pos <= size;
}

// in_run: a compression run, whose deletions drop the entries they select; else every entry is kept.
void TZip::ScanExistingEntries(ArcHandle old_archive, bool in_run)
{
    std::string name;
    std::uint32_t walked = 0;
    bool more = ReadFirstHeader(name, old_archive, true);
    while (more) {
        ++walked;
        const std::uint32_t comment_at = m_cur_pos + kZipCentralSize + m_central.name_length + m_central.extra_length;
        std::string comment(m_central.comment_length, '\0');
        if (!comment.empty() && !ReadAt(old_archive, comment_at, comment.data(), comment.size()))
            comment.clear();
        if (in_run && Switch == TSwitch::swDelete && MatchesFileSpec(name)) {
            ++m_files_deleted;
        } else {
            std::string raw(m_central.name_length, '\0');
            (void)ReadAt(old_archive, m_cur_pos + kZipCentralSize, raw.data(), raw.size());
            TCompListItem item;
            item.name = name;
            item.entry = std::make_unique<TCompEntry>();
            TCompEntry& e = *item.entry;
            e.record.assign(kZipCentralSize, 0);
            m_central.Write(e.record.data());
            e.packed_size = m_central.packed_size;
            e.unpacked_size = m_central.unpacked_size;
            e.date = m_central.dos_time;
            e.attributes = m_central.external_attributes;
            e.state = EntryState::Kept;
            e.local_offset = m_central.local_header_offset;
            e.comment = comment;
            e.stored_name = raw;
            e.crc_known = true;
            e.crc32 = m_central.crc32;
            m_entries.push_back(std::move(item));
        }
        more = ReadNextHeader(name, old_archive, true);
    }
    // Entries the directory promises but the walk did not reach would be lost by the update.
    if (m_end.entries_total != 0 && walked != m_end.entries_total)
        m_unreadable = true;
}

// Copies a kept or renamed entry: its local header (with the new name when renamed), the local extra
// field, the data and a data descriptor behind it, byte for byte.
void TZip::CopyEntry(ArcHandle old_archive, ArcHandle new_archive, bool renamed, std::size_t index)
{
    TCompListItem& item = m_entries[index];
    TCompEntry& e = *item.entry;
    std::uint8_t record[kZipLocalSize];
    if (!ReadAt(old_archive, e.local_offset, record, sizeof record) || GetU32(record) != kZipLocalSig) {
        RaiseError(ArchiveFile(), ArcMsg::InconsistentLocalHeader);
        return;
    }
    ZipLocalHeader local;
    local.Read(record);
    ZipCentralHeader central;
    central.Read(e.record.data());
    const std::uint32_t data_at = e.local_offset + kZipLocalSize + local.name_length;

    // What follows the name: the extra field, the data, and a descriptor when the flags announce one.
    std::uint32_t rest = local.extra_length + central.packed_size;
    if (central.flags & 0x0008) {
        std::uint8_t sig[4];
        rest += ReadAt(old_archive, data_at + rest, sig, sizeof sig) && GetU32(sig) == kZipSpanSig ? 16 : 12;
    }

    const auto new_offset = static_cast<std::uint32_t>(GetFilePos(new_archive));
    if (!renamed)
        item.name = e.stored_name;
    else if (central.flags & kZipFlagUtf8)
        item.name = ZipUtf8FromStoredName(item.name, TranslateOemChar);  // the entry keeps its UTF-8 flag
    local.name_length = static_cast<std::uint16_t>(item.name.size());
    local.Write(record);
    (void)WriteBlock(new_archive, nullptr, 0, sizeof record, 0, record);
    if (!item.name.empty())
        (void)WriteBlock(new_archive, nullptr, 0, item.name.size(), 0,
                         reinterpret_cast<const std::uint8_t*>(item.name.data()));
    if (!SeekFile(old_archive, data_at, SeekFrom::Begin) || CopyBytes(old_archive, rest, new_archive) != rest) {
        RaiseWriteError();
        return;
    }
    central.local_header_offset = new_offset;
    central.name_length = local.name_length;
    central.Write(e.record.data());
    e.local_offset = new_offset;
    e.written_length = static_cast<std::uint32_t>(GetFilePos(new_archive)) - new_offset;
}

}  // namespace archive
