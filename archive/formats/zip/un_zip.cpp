#include "archive/formats/zip/un_zip.h"

#include <algorithm>
#include <vector>

#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"
#include "archive/core/running_crc.h"
#include "archive/engines/inflate/zip_decoder.h"
#include "archive/formats/zip/zip_crypt.h"
#include "archive/formats/zip/zip_names.h"

namespace archive {

namespace {

// Names are kept in a 256-byte buffer by every reader of the library; longer ones are refused.
constexpr std::size_t kMaxNameLength = 255;

}  // namespace

TUnZip::TUnZip() = default;

std::string TUnZip::ConvertName(const std::string& raw, std::uint16_t flags) const
{
    return ZipNameFromRecord(raw, flags, TranslateOemChar);
}

bool TUnZip::AddSelected(std::uint32_t attributes, std::uint32_t disk, std::uint32_t offset,
                         const std::uint8_t* central, std::uint32_t dos_time, std::uint32_t packed,
                         std::uint32_t unpacked, std::uint16_t flags)
{
    TUnBaseHeaderRecord r;
    r.attributes = attributes;
    r.volume = disk;
    r.offset = offset;
    m_header_list->Add(r, central, central ? static_cast<std::uint16_t>(kZipCentralSize) : 0);
    if ((attributes & (kAttrDirectory | kAttrVolumeId)) == 0)
        ++m_selected_files;
    if (dos_time > m_max_date)
        m_max_date = dos_time;
    m_total_packed += (flags & 1) && packed >= 12 ? packed - 12 : packed;
    m_total_unpacked += unpacked;
    return true;
}

void TUnZip::ExtractArchive(ArcHandle& archive, TArcStream* stream)
{
    m_header_list = std::make_unique<TUnBaseHeaderObj>();
    m_failed_entries = 0;
    try {
        // Only a local header found (by a scan or by its signature): no directory to trust.
        if (ZipFlags() == kZipLocalFound) {
            if (ScanLocalHeaders(archive) > 0)
                ExtractLocalList(archive, stream);
            // Without a usable directory the archive is damaged, however much of it could be read.
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
            ++m_failed_entries;
        } else {
            (void)ScanCentralDir(archive);
            ExtractCentralList(archive, stream);
        }
    } catch (const E_RAISE&) {
        // Reported through OnError before it was raised; the run ends with what was extracted so far.
        ++m_failed_entries;
    }
    m_header_list.reset();
}

std::int32_t TUnZip::ScanCentralDir(ArcHandle& archive)
{
    m_elapsed_timer.Pause();
    // The end record is the one of the last disk, read once that disk has been brought.
    const bool spanned = ArcType() == TArcType::atZipMV;
    ZipEndRecord end;
    if (spanned && (ZipFlags() & kZipEndFound) == 0 && !GetZipLastDisk(archive)) {
        m_elapsed_timer.Resume();
        return 0;
    }
    end.Read(EndRecord());
    if (spanned && !GetZipDisk(archive, end.directory_disk + 1)) {
        m_elapsed_timer.Resume();
        return 0;
    }
    // A single-file archive is one disk; a spanned set's directory runs from its start disk on to the disk
    // of the end record, each further disk read from its start.
    CentralWalk walk;
    std::uint32_t offset = end.directory_offset;
    for (std::uint32_t disk = end.directory_disk;;) {
        const bool last = !spanned || disk >= end.this_disk;
        std::uint32_t limit = ArchiveSize();
        if (last && EndOfDirRecord() >= kZipEndSize && EndOfDirRecord() - kZipEndSize < limit)
            limit = EndOfDirRecord() - kZipEndSize;
        if (!WalkCentralRecords(archive, offset, limit, end, walk) || last || GetCancel())
            break;
        ++disk;
        if (!GetZipDisk(archive, static_cast<std::int32_t>(disk) + 1))
            break;
        offset = 0;
    }
    // A directory that ends before its last entry, or whose disk was refused, is incomplete (ZIP64 sets keep
    // their count elsewhere).
    const std::uint16_t listed = spanned ? end.entries_total : end.entries_this_disk;
    if (!GetCancel() && !walk.damaged && listed != 0xFFFF && walk.walked != listed) {
        ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
        ++m_failed_entries;
    }
    if (Overlapping(walk.extents)) {
        ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
        ++m_failed_entries;
        DropSelected();
        walk.selected = 0;
    }
    m_elapsed_timer.Resume();
    return walk.selected;
}

bool TUnZip::WalkCentralRecords(ArcHandle& archive, std::uint32_t offset, std::uint32_t limit, const ZipEndRecord& end,
                                CentralWalk& walk)
{
    std::uint8_t buf[kZipCentralSize];
    while (!GetCancel()) {
        // The disk ends where no further whole header can be read.
        if (offset + static_cast<std::uint64_t>(kZipCentralSize) > limit ||
            !ReadAt(archive, offset, buf, kZipCentralSize))
            return true;
        ZipCentralHeader c;
        c.Read(buf);
        if (c.signature != kZipCentralSig)
            return true;
        const std::uint64_t next =
            static_cast<std::uint64_t>(offset) + kZipCentralSize + c.name_length + c.extra_length + c.comment_length;
        if (next > limit) {
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
            ++m_failed_entries;
            walk.damaged = true;
            return false;
        }
        ++walk.walked;
        offset = static_cast<std::uint32_t>(next);
        std::string raw;
        if (c.name_length > kMaxNameLength) {
            ReportError(ArchiveFile(), ArcMsg::InvalidFileName);
            ++m_failed_entries;
            continue;
        }
        if (!ReadEntryName(archive, c.name_length, raw))
            return false;
        m_entry_name = ConvertName(raw, c.flags);
        if (!MatchesFileSpec(m_entry_name))
            continue;
        // A spanned set's local headers lie on their own disks and are read when their entry is extracted.
        Extent extent;
        const LocalFit fit = ArcType() == TArcType::atZipMV
                                 ? LocalFit::Fits
                                 : CheckLocalHeader(archive, c, end.directory_offset, extent);
        switch (fit) {
        case LocalFit::Fits:
            AddSelected(c.external_attributes, c.disk_number_start + 1u, c.local_header_offset, buf, c.dos_time,
                        c.packed_size, c.unpacked_size, c.flags);
            ++walk.selected;
            if (ArcType() != TArcType::atZipMV)
                walk.extents.push_back(extent);
            break;
        case LocalFit::Missing:
            // Listed in the directory but not in the archive: it cannot be extracted.
            ReportError(m_entry_name, ArcMsg::InconsistentLocalHeader);
            ++m_failed_entries;
            break;
        case LocalFit::PastDirectory:
        case LocalFit::OtherName:
            ReportError(m_entry_name, ArcMsg::BadFileHeader);
            ++m_failed_entries;
            break;
        }
    }
    return false;
}

TUnZip::LocalFit TUnZip::CheckLocalHeader(ArcHandle& archive, const ZipCentralHeader& central,
                                          std::uint32_t directory_offset, Extent& extent)
{
    std::uint8_t lb[kZipLocalSize];
    // Aside, so that the walk of the directory reads on from its own place.
    if (!ReadAtAside(archive, central.local_header_offset, lb, kZipLocalSize) || GetU32(lb) != kZipLocalSig)
        return LocalFit::Missing;
    ZipLocalHeader local;
    local.Read(lb);
    extent.start = central.local_header_offset;
    extent.end = extent.start + kZipLocalSize + local.name_length + local.extra_length + central.packed_size;
    // The entry claims more data than lies in front of the directory.
    if (extent.end > directory_offset)
        return LocalFit::PastDirectory;
    if (local.name_length > kMaxNameLength)
        return LocalFit::Missing;
    std::string raw(local.name_length, '\0');
    if (!ReadAtAside(archive, extent.start + kZipLocalSize, raw.data(), raw.size()))
        return LocalFit::Missing;
    // The output is named by the local header, what the mask and a list see by the central one: they must
    // agree, or a file of one name would be written under another.
    return SameZipName(ConvertName(raw, local.flags), m_entry_name) ? LocalFit::Fits : LocalFit::OtherName;
}

bool TUnZip::Overlapping(std::vector<Extent>& extents)
{
    std::sort(extents.begin(), extents.end(), [](const Extent& a, const Extent& b) { return a.start < b.start; });
    for (std::size_t i = 1; i < extents.size(); ++i) {
        if (extents[i].start < extents[i - 1].end)
            return true;
    }
    return false;
}

void TUnZip::DropSelected()
{
    m_header_list->Clear();
    m_selected_files = 0;
    m_total_packed = 0;
    m_total_unpacked = 0;
}

std::int32_t TUnZip::ScanLocalHeaders(ArcHandle& archive)
{
    m_elapsed_timer.Pause();
    std::int32_t selected = 0;
    auto done = [&]() {
        m_elapsed_timer.Resume();
        return selected;
    };
    if (ArcType() == TArcType::atZipMV && DriveRemovable()) {
        if (!OnGetZipFirstDisk) {
            ReportMissingEvent("OnGetZipFirstDisk");
            return done();
        }
        while (DiskManager().SpannedDiskNumber() != 1) {
            bool cancel = true;
            OnGetZipFirstDisk(this, cancel);
            if (cancel)
                return done();
            (void)DiskManager().Refresh();
        }
    }
    if (OnCorruptZipHeader) {
        bool cancel = true;
        OnCorruptZipHeader(this, ZipFlags(), cancel);
        if (cancel)
            return done();
    }
    std::uint64_t offset = ArchiveStart();
    std::uint8_t buf[kZipLocalSize];
    if (!ReadAt(archive, static_cast<std::int64_t>(offset), buf, kZipLocalSize))
        return done();
    if (GetU32(buf) == kZipSpanSig) {
        offset += 4;
        if (!ReadAt(archive, static_cast<std::int64_t>(offset), buf, kZipLocalSize))
            return done();
    }
    for (;;) {
        ZipLocalHeader h;
        h.Read(buf);
        if (h.signature != kZipLocalSig || GetCancel())
            break;
        if (h.name_length > kMaxNameLength) {
            ReportError(ArchiveFile(), ArcMsg::InvalidFileName);
            ++m_failed_entries;
            break;
        }
        std::string raw;
        if (!ReadEntryName(archive, h.name_length, raw))
            break;
        m_entry_name = ConvertName(raw, h.flags);
        if (!m_entry_name.empty() && MatchesFileSpec(m_entry_name)) {
            AddSelected(0, 1, static_cast<std::uint32_t>(offset), nullptr, h.dos_time, h.packed_size, h.unpacked_size,
                        h.flags);
            ++selected;
        }
        offset += kZipLocalSize + h.name_length + h.extra_length + static_cast<std::uint64_t>(h.packed_size);
        if (offset + kZipLocalSize > ArchiveSize() ||
            !ReadAt(archive, static_cast<std::int64_t>(offset), buf, kZipLocalSize))
            break;
    }
    return done();
}

bool TUnZip::ReadLocalEntry(ArcHandle& archive, std::uint32_t offset, std::uint32_t packed_size, std::string& name)
{
    std::uint8_t lb[kZipLocalSize];
    if (!ReadAt(archive, offset, lb, kZipLocalSize)) {
        ReportError(ArchiveFile(), ArcMsg::ErrorReading);
        return false;
    }
    m_local.Read(lb);
    std::string raw;
    // On a spanned set the data may go on on the next disks; only the header must lie whole on this one.
    const std::uint32_t packed = ArcType() == TArcType::atZipMV ? 0
                                 : packed_size != 0             ? packed_size
                                                                : m_local.packed_size;
    const std::uint64_t data_end =
        static_cast<std::uint64_t>(offset) + kZipLocalSize + m_local.name_length + m_local.extra_length + packed;
    if (m_local.name_length > kMaxNameLength || data_end > ArchiveSize() ||
        !ReadEntryName(archive, m_local.name_length, raw) ||
        !SeekFile(archive, m_local.extra_length, SeekFrom::Current)) {
        ReportError(ArchiveFile(), ArcMsg::InconsistentLocalHeader);
        return false;
    }
    name = ConvertName(raw, m_local.flags);
    return true;
}

void TUnZip::ExtractCentralList(ArcHandle& archive, TArcStream* stream)
{
    m_bytes_left_in_archive = m_total_unpacked;
    for (std::size_t i = 0; i < m_header_list->Count() && !GetCancel(); ++i) {
        const TUnBaseHeaderRecord& r = m_header_list->Get(i);
        if (ArcType() == TArcType::atZipMV && !GetZipDisk(archive, static_cast<std::int32_t>(r.volume)))
            break;
        ZipCentralHeader c;
        c.Read(m_header_list->Data(i).data());
        if (!ReadLocalEntry(archive, r.offset, c.packed_size, m_entry_name)) {
            ++m_failed_entries;
            continue;
        }
        m_record.flags = c.flags;
        m_record.method = c.method;
        m_record.packed_size = c.packed_size;
        m_record.unpacked_size = c.unpacked_size;
        // Entries written with a data descriptor carry their CRC in the directory only.
        if (c.flags & 0x0008)
            m_local.crc32 = c.crc32;
        BuildOutputName(m_entry_name);
        if (!ExtractEntry(archive, stream, r.attributes))
            ++m_failed_entries;
    }
}

void TUnZip::ExtractLocalList(ArcHandle& archive, TArcStream* stream)
{
    m_bytes_left_in_archive = m_total_unpacked;
    for (std::size_t i = 0; i < m_header_list->Count() && !GetCancel(); ++i) {
        const TUnBaseHeaderRecord& r = m_header_list->Get(i);
        if (!ReadLocalEntry(archive, r.offset, 0, m_entry_name)) {
            ++m_failed_entries;
            continue;
        }
        m_record.flags = m_local.flags;
        m_record.method = m_local.method;
        m_record.packed_size = m_local.packed_size;
        m_record.unpacked_size = m_local.unpacked_size;
        BuildOutputName(m_entry_name);
        if (!ExtractEntry(archive, stream, r.attributes))
            ++m_failed_entries;
    }
}

bool TUnZip::ExtractEntry(ArcHandle& archive, TArcStream* stream, std::uint32_t attributes)
{
    m_entry_encrypted = (m_record.flags & 1) != 0;
    m_entry_truncated = false;
    if (m_entry_encrypted && !m_password_failed && !CheckPassword(archive))
        m_password_failed = true;
    const bool is_dir = (attributes & (kAttrDirectory | kAttrVolumeId)) != 0;
    if (!PrepareOutputFile(is_dir)) {
        SkipProgress(m_record);
        // A name that could not be made safe leaves the entry out; a refusal of the caller's own is its choice.
        return !m_output_name.empty();
    }
    try {
        if (attributes & kAttrVolumeId) {
            RunningCrc32() = 0xFFFFFFFFu;
            return true;
        }
        if (ArcType() == TArcType::atJar || ArcType() == TArcType::atJarExe)
            attributes = ExtractFileName(m_output_name).empty() ? kAttrDirectory : kAttrArchive;
        if (is_dir || (attributes & kAttrDirectory)) {
            if (CreateStoredDirs && IsFileOutput() && !m_output_name.empty())
                (void)ForceDirsInside(ExtractDir(), ExtractFilePath(m_output_name));
            return true;
        }
        std::uint32_t expected = 0xFFFFFFFFu;
        ArcHandle out = kNoHandle;
        if (!OpenOutput(out, stream, m_entry_name, m_output_name)) {
            ReportError(m_output_name, ArcMsg::ErrorOpening);
            SkipProgress(m_record);
            return false;
        }
        if (m_entry_encrypted && m_password_failed) {
            --m_files_extracted;
            SkipProgress(m_record);
            m_output_name = m_entry_name;
            return false;
        }
        try {
            (void)DecompressZipEntry(*this, archive, out, m_record, m_output_name, &archive);
        } catch (...) {
            FinishOutputFile(out, stream, attributes, m_local.dos_time, m_output_name);
            throw;
        }
        FinishOutputFile(out, stream, attributes, m_local.dos_time, m_output_name);
        expected = m_local.crc32;
        if (m_record.method != 0 && m_record.method != 1 && m_record.method != 2 && m_record.method != 3 &&
            m_record.method != 4 && m_record.method != 5 && m_record.method != 6 && m_record.method != 8)
            m_entry_truncated = true;
        return CheckCrc(32, expected);
    } catch (const E_RAISE&) {
        // Already reported through OnError; the next entry follows.
        return false;
    }
}

bool TUnZip::CheckPassword(ArcHandle& archive)
{
    m_elapsed_timer.Pause();
    std::uint8_t header[kZipCryptHeaderSize];
    const std::size_t got = m_read_block(archive, nullptr, kZipCryptHeaderSize, 0, false, header);
    bool passed = false;
    if (got == kZipCryptHeaderSize) {
        auto test = [&](const std::string& pw) {
            return ZipCryptCheckHeader(header, kZipCryptHeaderSize, m_local.flags, pw, m_local.dos_time, m_local.crc32);
        };
        passed = test(Password);
        for (std::size_t i = 0; !passed && i < Passwords.size(); ++i) {
            Password = Passwords[i];
            passed = test(Password);
        }
        if (!passed && OnGetPassword) {
            bool try_again = true;
            for (std::int32_t attempt = 0; attempt < PasswordAttempts && !GetCancel(); ++attempt) {
                OnGetPassword(this, m_output_name, Password, try_again);
                if (!try_again)
                    break;
                if (test(Password)) {
                    Passwords.insert(Passwords.begin(), Password);
                    passed = true;
                    break;
                }
                Password.clear();
                ReportError(m_output_name, ArcMsg::InvalidPassword);
            }
        } else if (!passed) {
            ReportMissingEvent("OnGetPassword");
        }
    } else {
        ReportError(ArchiveFile(), ArcMsg::ErrorReading);
    }
    m_elapsed_timer.Resume();
    return passed;
}

}  // namespace archive
