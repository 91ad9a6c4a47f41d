// The ZIP compressor: the central directory and end record, the report of what was added, and comments.
#include "archive/compress/zip.h"

#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"

namespace archive {

std::string TZip::WrittenName(const TCompListItem& item) const
{
    return item.entry->state == EntryState::Kept ? item.entry->stored_name : item.name;
}

std::string TZip::CentralRecordBytes(const TCompListItem& item, std::uint16_t disk_number_start) const
{
    const TCompEntry& e = *item.entry;
    ZipCentralHeader central;
    central.Read(e.record.data());
    const std::string name = WrittenName(item);
    central.name_length = static_cast<std::uint16_t>(name.size());
    central.extra_length = 0;  // a central extra field of an existing entry is not carried over
    central.comment_length = static_cast<std::uint16_t>(e.comment.size());
    central.disk_number_start = disk_number_start;
    central.local_header_offset = e.local_offset;
    std::string bytes(kZipCentralSize, '\0');
    central.Write(reinterpret_cast<std::uint8_t*>(bytes.data()));
    return bytes + name + e.comment;
}

void TZip::WriteDirectory(ArcHandle archive)
{
    const auto start = static_cast<std::uint32_t>(GetFilePos(archive));
    std::uint32_t written = 0;
    for (const auto& item : m_entries) {
        if (item.entry->state == EntryState::Skip)
            continue;
        const std::string bytes = CentralRecordBytes(item, 0);
        (void)WriteBlock(archive, nullptr, 0, bytes.size(), 0, reinterpret_cast<const std::uint8_t*>(bytes.data()));
        ++written;
    }
    ZipEndRecord end;
    end.entries_this_disk = static_cast<std::uint16_t>(written);
    end.entries_total = static_cast<std::uint16_t>(written);
    end.directory_size = static_cast<std::uint32_t>(GetFilePos(archive)) - start;
    end.directory_offset = start;
    end.comment_length = static_cast<std::uint16_t>(m_archive_comment.size());
    std::uint8_t record[kZipEndSize];
    end.Write(record);
    (void)WriteBlock(archive, nullptr, 0, sizeof record, 0, record);
    if (!m_archive_comment.empty())
        (void)WriteBlock(archive, nullptr, 0, m_archive_comment.size(), 0,
                         reinterpret_cast<const std::uint8_t*>(m_archive_comment.data()));
}

void TZip::WriteCentralDirectory(ArcHandle new_archive, bool)
{
    if (m_entries.empty())
        return;
    if (!m_media->Refresh()) {
        m_run_failed = true;
        m_archive_file.clear();
        return;
    }
    // A removable disk too small for the whole archive gets it spread over several disks.
    if (m_media->DriveType() == 2) {
        std::uint64_t size = static_cast<std::uint64_t>(GetFilePos(new_archive)) + kZipEndSize;
        for (const auto& item : m_entries) {
            if (item.entry->state != EntryState::Skip)
                size += kZipCentralSize + WrittenName(item).size() + item.entry->comment.size();
        }
        if (size > m_media->FreeBytes()) {
            if (WriteSpannedSet(new_archive)) {
                m_archive_written = true;
            } else {
                m_run_failed = true;
                m_archive_file.clear();
            }
            return;
        }
    }
    WriteDirectory(new_archive);
}

void TZip::ReportEntries()
{
    m_total_packed = 0;
    m_total_unpacked = 0;
    for (const auto& item : m_entries) {
        if (item.entry->state == EntryState::Skip)
            continue;
        m_total_packed += item.entry->packed_size;
        m_total_unpacked += item.entry->unpacked_size;
    }
    if (Switch == TSwitch::swDelete || !OnRead)
        return;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const TCompListItem& item = m_entries[i];
        if (item.entry->state != EntryState::New)
            continue;
        ZipCentralHeader central;
        central.Read(item.entry->record.data());
        CurrentEntry.name = OemToAnsiIf(item.name, TranslateOemChar);
        CurrentEntry.packed_size = central.packed_size;
        CurrentEntry.unpacked_size = central.unpacked_size;
        CurrentEntry.crc32 = central.crc32;
        CurrentEntry.encrypted = (central.flags & 1) != 0;
        CurrentEntry.method_name = MethodName(central.method, central.flags, central.external_attributes);
        CurrentEntry.attributes = central.external_attributes;
        CurrentEntry.ratio = CompressionRatio(central.packed_size, central.unpacked_size);
        CurrentEntry.date = DosDateToDateTime(central.dos_time);
        OnRead(this, static_cast<std::int32_t>(central.local_header_offset), static_cast<std::int32_t>(i));
    }
}

std::int32_t TZip::ReadComments()
{
    if (ArchiveFile().empty() || !IsZipType(ArcType()))
        return 0;
    ArcHandle handle = kNoHandle;
    if (!OpenArchiveRead(handle, ArchiveFile())) {
        RaiseError(ArchiveFile(), ArcMsg::ErrorOpening);
        return 0;
    }
    FreeEntries();
    m_comments_changed = false;
    try {
        ScanExistingEntries(handle, false);
    } catch (...) {
        (void)CloseFile(handle);
        throw;
    }
    (void)CloseFile(handle);
    return static_cast<std::int32_t>(m_entries.size());
}

void TZip::SetFileComment(std::size_t index, const std::string& text)
{
    if (index >= m_entries.size() || m_entries[index].entry->comment == text)
        return;
    m_entries[index].entry->comment = text.substr(0, 0xFFFF);
    m_comments_changed = true;
}

void TZip::SetArchiveComment(const std::string& text)
{
    if (m_archive_comment == text)
        return;
    m_archive_comment = text.substr(0, 0xFFFF);
    m_comments_changed = true;
}

std::int32_t TZip::GetArchiveComment(std::string& text)
{
    text = m_archive_comment;
    return static_cast<std::int32_t>(m_archive_comment.size());
}

// The archive with its new directory is written beside it and renamed over it: writing the directory in
// place could leave the old, longer one's tail behind and would half-destroy the archive on a failure.
void TZip::SaveComments()
{
    ArcHandle old_archive = OpenReadWriteFile(nullptr, ArchiveFile());
    if (old_archive == kNoHandle) {
        ReportError(ArchiveFile(), ArcMsg::ErrorOpening);
        return;
    }
    if (!m_comments_changed || GetCancel() || !FindEndRecord(old_archive)) {
        (void)CloseFile(old_archive);
        return;
    }
    std::string folder = ExtractFilePath(ArchiveFile());
    if (folder.empty())
        folder = ArcAddBackslash(GetCurrentDir());
    std::string temp_name;
    ArcHandle temp = CreateTempArchive(folder, "arx", temp_name);
    if (temp == kNoHandle) {
        (void)CloseFile(old_archive);
        ReportError(folder, ArcMsg::ErrorOpening);
        return;
    }
    bool ok = false;
    try {
        (void)CopyFileMode(old_archive, temp);
        ok = SeekFile(old_archive, 0, SeekFrom::Begin) &&
             CopyBytes(old_archive, m_end.directory_offset, temp) == m_end.directory_offset;
        if (ok)
            WriteDirectory(temp);
    } catch (const E_RAISE&) {
        ok = false;
    }
    (void)CloseFile(old_archive);
    ok = ok && FlushFile(temp);
    ok = CloseFile(temp) && ok;
    if (ok && ReplaceFile(temp_name, ArchiveFile())) {
        m_comments_changed = false;
        return;
    }
    (void)DeleteFile(temp_name);
    ReportError(ArchiveFile(), ArcMsg::ErrorWriting);
}

}  // namespace archive
