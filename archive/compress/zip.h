#pragma once
// The ZIP compressor: creates and updates ZIP archives (version 2.0 records, stored or deflated entries,
// traditional encryption), spanning a large archive over removable disks, and keeps archive and file
// comments. The compressor base runs it; this class fills the base's hooks with everything that is ZIP.

#include <cstdint>
#include <memory>
#include <string>

#include "archive/compress/comp_base.h"
#include "archive/compress/zip_span.h"
#include "archive/engines/deflate/deflate_channel.h"
#include "archive/formats/zip/zip_records.h"

namespace archive {

class DeflateAhead;
struct DeflatedAhead;

// The fields of the entry an OnRead report is about.
struct TZipEntryInfo
{
    std::string name;
    std::uint32_t packed_size = 0;
    std::uint32_t unpacked_size = 0;
    std::uint32_t crc32 = 0;
    bool encrypted = false;
    std::string method_name;
    std::uint32_t attributes = 0;
    std::int32_t ratio = 0;
    TDateTime date = 0;
};

class TZip : public TCompBase
{
public:
    TZip();
    ~TZip() override;

    void SetArcType(TArcType value) override;
    // Another archive: the comment and the entries read for editing belong to the old one.
    void SetArchiveFile(const std::string& name) override;

    std::uint32_t LeaveSpaceOnFirstDisk = 0;
    TZipEntryInfo CurrentEntry;

    // The drive of a spanned set: the disk manager's unless another is given (which stays the caller's).
    void SetSpanMedia(SpanMedia* media) { m_media = media ? media : &m_disk_media; }

    // Comments.
    std::int32_t ReadComments() override;
    void SaveComments() override;
    void SetFileComment(std::size_t index, const std::string& text) override;
    void SetArchiveComment(const std::string& text) override;
    std::int32_t GetArchiveComment(std::string& text) override;

    // Compresses the source into the archive behind the entry's local header (raw Deflate).
    DeflateOutcome DeflateFile(ArcHandle source, ArcHandle archive, bool encrypt, std::int64_t size);

protected:
    // The base's run, with the workers of this run only: made at its first file, gone when it ends.
    void DoCompress() override;
    bool ReadFirstHeader(std::string& name, ArcHandle archive, bool central) override;
    std::uint32_t GetLocalHeaderSize(bool flag) override;
    bool CompressFile(ArcHandle archive, std::size_t index) override;
    bool ReadHeader(ArcHandle archive, std::string& name, bool central) override;
    void CopyEntry(ArcHandle old_archive, ArcHandle new_archive, bool renamed, std::size_t index) override;
    void ScanExistingEntries(ArcHandle old_archive, bool flag) override;
    void WriteCentralDirectory(ArcHandle new_archive, bool flag) override;
    void ReportEntries() override;
    std::uint32_t EntriesStart(ArcHandle archive) override;
    bool ExistingArchiveUnreadable() const override { return m_unreadable; }

private:
    friend class ZipDeflateChannel;

    bool AddDirectoryEntry(ArcHandle archive, std::size_t index);
    // Local header, data and central record of a file of size bytes, with what workers deflated of it ahead
    // (or null); false when the entry is given up.
    bool WriteNewEntry(ArcHandle archive, ArcHandle file, TCompListItem& item, const std::string& name,
                       std::int64_t size, DeflatedAhead* ahead);
    bool StoresUncompressed(const std::string& name) const;
    // Files after index that workers may deflate while this one is written: plain deflated entries of
    // bounded size. Started until a few are waiting.
    void StartAhead(std::size_t index);
    // The data of a file of size bytes after its header and name, and the header's figures for it; false (the
    // end reported) when the entry is given up.
    bool WriteEntryData(ArcHandle archive, ArcHandle file, const std::string& name, std::int64_t size, bool encrypt,
                        DeflatedAhead* ahead);
    // Writes a file deflated ahead as the engine would have written it; false when it cannot stand for the
    // file (it came out of another size) and the file is deflated here instead.
    bool WriteDeflatedAhead(ArcHandle archive, DeflatedAhead& ahead, std::int64_t size, bool& ok);
    // Whether what was deflated ahead stands for the file of size bytes as it is now.
    bool AheadStandsFor(const DeflatedAhead& ahead, std::int64_t size) const;
    // Counts and reports the bytes the job read as the engine's reads would; false when a cancel came.
    bool ReportAheadReads(const DeflatedAhead& ahead, std::int64_t size);
    // The entry's CRC, method, kind and sizes as the job found them; false when it did not deflate the file whole.
    bool TakeAheadFigures(const DeflatedAhead& ahead);
    // The name bytes the archive gets for an entry.
    std::string WrittenName(const TCompListItem& item) const;
    // The 46-byte central record of an entry with its name and comment, as it is written.
    std::string CentralRecordBytes(const TCompListItem& item, std::uint16_t disk_number_start) const;
    // Central records and end record of the entries not skipped, written at the file's position.
    void WriteDirectory(ArcHandle archive);
    bool FindEndRecord(ArcHandle archive);

    // Spanned sets (zip_span.cpp).
    struct SpanState;
    bool WriteSpannedSet(ArcHandle temp);
    bool GetDisk(SpanState& st, std::uint64_t needed);
    bool ClearDisk(std::uint64_t needed);
    bool OpenDiskFile(SpanState& st);
    bool NextDisk(SpanState& st, std::uint64_t needed);
    bool PutOnDisks(SpanState& st, const std::uint8_t* bytes, std::size_t count, std::uint64_t needed);
    bool CopyOntoDisks(SpanState& st, ArcHandle temp, std::uint32_t count);

    ZipLocalHeader m_local;
    ZipCentralHeader m_central;
    ZipEndRecord m_end;
    std::uint32_t m_end_offset = 0;  // where the end record of the existing archive is
    std::string m_archive_comment;
    bool m_comments_changed = false;
    bool m_unreadable = false;
    std::uint32_t m_compressed_size = 0;
    std::int64_t m_file_left = 0;  // bytes of the current file the engine did not read
    DiskManagerMedia m_disk_media;
    SpanMedia* m_media;
    std::unique_ptr<DeflateAhead> m_ahead;  // the run's workers, made at its first file
    std::size_t m_ahead_next = 0;           // the first entry not looked at for them yet
};

}  // namespace archive
