// The ZIP compressor: an archive too large for its removable disk is copied from the temporary file onto
// a set of disks. Disk 1 starts with the spanning signature; neither a local header (with its name and extra
// field) nor a central record is split; each disk is labelled "PKBACK# " and its number.
#include "archive/compress/zip.h"

#include <cstdio>
#include <vector>

#include "archive/components/disk_manager.h"
#include "archive/core/arc_error.h"

namespace archive {

namespace {

constexpr std::uint64_t kDiskMinimum = 50000;  // free bytes a disk must offer to start or go on with
constexpr std::size_t kCopyBlock = 32768;
constexpr int kMaxDiskRequests = 100;  // a handler that never brings a usable disk ends the set

}  // namespace

bool DiskManagerMedia::Refresh()
{
    return m_manager.Refresh();
}

std::uint8_t DiskManagerMedia::DriveType() const
{
    return m_manager.DriveType();
}

std::uint64_t DiskManagerMedia::FreeBytes() const
{
    return m_manager.FreeBytes();
}

std::uint64_t DiskManagerMedia::TotalBytes() const
{
    return m_manager.TotalBytes();
}

std::int32_t DiskManagerMedia::SpannedDiskNumber() const
{
    return m_manager.SpannedDiskNumber();
}

bool DiskManagerMedia::SetVolumeLabel(const std::string& label)
{
    return m_manager.SetVolumeLabel(label);
}

std::string DiskManagerMedia::Drive() const
{
    return m_manager.Drive();
}

struct TZip::SpanState
{
    std::int32_t disk_number = 1;  // 1-based, as the disks are asked for and labelled
    std::uint16_t disk_index = 0;  // 0-based, as the records count disks
    ArcHandle out = kNoHandle;
    std::uint64_t room = 0;      // bytes left on the current disk
    std::uint32_t position = 0;  // bytes written to the current disk
    std::int64_t copied = 0;
    std::int64_t total = 0;
};

bool TZip::ClearDisk(std::uint64_t needed)
{
    if (!OnClearDisk) {
        if (m_media->FreeBytes() >= needed)
            return true;
        ReportMissingEvent("OnClearDisk");
        return false;
    }
    bool cancel = false;
    OnClearDisk(this, m_media->Drive(), static_cast<std::int64_t>(needed),
                static_cast<std::int64_t>(m_media->FreeBytes()), static_cast<std::int64_t>(m_media->TotalBytes()),
                cancel);
    // Cancel abandons the set; otherwise the disk is read again and its space decides.
    return !cancel && m_media->Refresh();
}

bool TZip::GetDisk(SpanState& st, std::uint64_t needed)
{
    if (!OnInsertDisk) {
        ReportMissingEvent("OnInsertDisk");
        return false;
    }
    for (int request = 0; request < kMaxDiskRequests; ++request) {
        bool cancel = true;
        OnInsertDisk(this, std::to_string(st.disk_number), cancel);
        if (cancel || GetCancel())
            return false;
        if (!m_media->Refresh())
            continue;
        // The disk written last is still in the drive.
        const std::int32_t label = m_media->SpannedDiskNumber();
        if (st.disk_number > 1 && (label == 1 || label == st.disk_number - 1))
            continue;
        if (m_media->FreeBytes() < m_media->TotalBytes() && !ClearDisk(needed))
            return false;
        if (m_media->FreeBytes() >= needed)
            return true;
    }
    return false;
}

bool TZip::OpenDiskFile(SpanState& st)
{
    st.out = CreateOutputFile(this, ArchiveFile(), true);
    if (st.out == kNoHandle)
        return false;
    char label[32];
    std::snprintf(label, sizeof label, "PKBACK# %03d", st.disk_number);
    if (!m_media->SetVolumeLabel(label)) {
        ReportError(label, ArcMsg::ErrorWritingLabel);
        return false;
    }
    st.position = 0;
    return true;
}

bool TZip::NextDisk(SpanState& st, std::uint64_t needed)
{
    if (st.out != kNoHandle && !CloseFile(st.out)) {
        st.out = kNoHandle;
        ReportError(ArchiveFile(), ArcMsg::ErrorClosing);
        return false;
    }
    st.out = kNoHandle;
    ++st.disk_number;
    ++st.disk_index;
    if (!GetDisk(st, needed) || !OpenDiskFile(st))
        return false;
    st.room = m_media->FreeBytes();
    return true;
}

// Writes bytes at the current disk position, going on to the next disk (with needed free bytes) when the
// room runs out.
bool TZip::PutOnDisks(SpanState& st, const std::uint8_t* bytes, std::size_t count, std::uint64_t needed)
{
    while (count > 0) {
        if (st.room == 0 && !NextDisk(st, needed))
            return false;
        const std::size_t part = count < st.room ? count : static_cast<std::size_t>(st.room);
        if (WriteFile(st.out, bytes, part) != part) {
            ReportError(ArchiveFile(), ArcMsg::ErrorWriting);
            return false;
        }
        bytes += part;
        count -= part;
        st.room -= part;
        st.position += static_cast<std::uint32_t>(part);
    }
    return true;
}

bool TZip::CopyOntoDisks(SpanState& st, ArcHandle temp, std::uint32_t count)
{
    std::vector<std::uint8_t> buffer(kCopyBlock);
    while (count > 0) {
        if (GetCancel())
            return false;
        const std::size_t want = count < kCopyBlock ? count : kCopyBlock;
        if (ReadFile(temp, buffer.data(), want) != want)
            return false;
        if (!PutOnDisks(st, buffer.data(), want, kDiskMinimum))
            return false;
        count -= static_cast<std::uint32_t>(want);
        st.copied += static_cast<std::int64_t>(want);
        Progress(st.copied, st.total, st.total);
    }
    return true;
}

bool TZip::WriteSpannedSet(ArcHandle temp)
{
    SpanState st;
    st.total = GetFilePos(temp);
    bool ok = GetDisk(st, LeaveSpaceOnFirstDisk + kDiskMinimum) && OpenDiskFile(st);
    if (ok) {
        st.room = m_media->FreeBytes() - LeaveSpaceOnFirstDisk;
        std::uint8_t sig[4];
        PutU32(sig, kZipSpanSig);
        ok = PutOnDisks(st, sig, sizeof sig, kDiskMinimum);
    }

    std::uint16_t entries = 0;
    for (auto& item : m_entries) {
        if (!ok)
            break;
        TCompEntry& e = *item.entry;
        if (e.state == EntryState::Skip)
            continue;
        // A local header stays whole on one disk with its name and extra field, which are read along with it.
        std::uint8_t local[kZipLocalSize];
        ok = ReadAt(temp, e.local_offset, local, sizeof local) && SeekFile(temp, e.local_offset, SeekFrom::Begin);
        ZipLocalHeader header;
        header.Read(local);
        const std::uint64_t head = kZipLocalSize + header.name_length + header.extra_length;
        const std::uint64_t whole = head < kDiskMinimum ? head : kDiskMinimum;
        if (ok && st.room < whole)
            ok = NextDisk(st, whole);
        if (!ok)
            break;
        e.local_offset = st.position;
        ZipCentralHeader central;
        central.Read(e.record.data());
        central.disk_number_start = st.disk_index;
        central.Write(e.record.data());
        ++entries;
        ok = CopyOntoDisks(st, temp, kZipLocalSize) && CopyOntoDisks(st, temp, e.written_length - kZipLocalSize);
    }

    // The central directory follows.
    std::uint16_t directory_disk = st.disk_index;
    std::uint32_t directory_offset = st.position;
    std::uint32_t directory_size = 0;
    bool first = true;
    for (const auto& item : m_entries) {
        if (!ok)
            break;
        if (item.entry->state == EntryState::Skip)
            continue;
        ZipCentralHeader central;
        central.Read(item.entry->record.data());
        const std::string bytes = CentralRecordBytes(item, central.disk_number_start);
        // A record stays whole on one disk, as the directory is read disk by disk; only one larger than a
        // disk is sure to offer (a very long comment) goes on across the boundary.
        const std::uint64_t whole = bytes.size() < kDiskMinimum ? bytes.size() : kDiskMinimum;
        if (st.room < whole) {
            ok = NextDisk(st, whole);
            if (!ok)
                break;
        }
        if (first) {
            directory_disk = st.disk_index;
            directory_offset = st.position;
            first = false;
        }
        ok = PutOnDisks(st, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), kZipCentralSize);
        directory_size += static_cast<std::uint32_t>(bytes.size());
    }

    // The end record stays whole on the last disk; a spanned set carries no archive comment.
    if (ok && st.room < kZipEndSize)
        ok = NextDisk(st, kZipEndSize);
    if (ok) {
        ZipEndRecord end;
        end.this_disk = st.disk_index;
        end.directory_disk = directory_disk;
        end.entries_this_disk = entries;
        end.entries_total = entries;
        end.directory_size = directory_size;
        end.directory_offset = directory_offset;
        std::uint8_t record[kZipEndSize];
        end.Write(record);
        ok = PutOnDisks(st, record, sizeof record, kZipEndSize);
    }
    if (st.out != kNoHandle && !CloseFile(st.out))
        ok = false;
    return ok;
}

}  // namespace archive
