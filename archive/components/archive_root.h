#pragma once
// The root of every archive component: the archive file name and its detected type, with the offsets, size,
// date, ZIP end-of-central-directory data and volume number that the detection finds.

#include <cstdint>
#include <string>

#include "archive/components/disk_manager.h"
#include "archive/core/arc_file.h"
#include "archive/core/arc_types.h"

namespace archive {

// Bits of the ZIP flags that the detection leaves (ZipFlags()).
constexpr std::uint8_t kZipEndFound = 0x01;      // the end-of-central-directory record was found
constexpr std::uint8_t kZipCentralFound = 0x08;  // a central header stands at the directory offset it gives
constexpr std::uint8_t kZipLocalFound = 0x10;    // a local header was found: where that central header points,
                                                 // by scanning, or by the signature at the start
constexpr std::uint8_t kZipDirectoryFound = kZipEndFound | kZipCentralFound;
constexpr std::uint8_t kZipAllFound = kZipDirectoryFound | kZipLocalFound;

// The modes of ClassifyArchiveMagic.
constexpr int kMagicEmbedded = 0;  // in an executable
constexpr int kMagicPlain = 1;     // at the file start

class TArchiveRoot : public ErrorSink
{
public:
    // The archive date where none can be had: 29221, the day count of 1 January 1980, stored as it is.
    static constexpr std::uint32_t kNoArchiveDate = 29221;

    TArchiveRoot() = default;
    ~TArchiveRoot() override = default;
    TArchiveRoot(const TArchiveRoot&) = delete;
    TArchiveRoot& operator=(const TArchiveRoot&) = delete;

    const std::string& ArchiveFile() const { return m_archive_file; }
    virtual void SetArchiveFile(const std::string& name);
    // While stored properties are loaded, a name of a missing file counts as empty; this library never loads.
    virtual std::string CheckLoadingName(const std::string& name);
    TArcType ArcType() const { return m_arc_type; }
    virtual void SetArcType(TArcType value);
    std::int32_t ZipCmntBufSize() const { return m_cmnt_buf_size; }
    void SetZipCmntBufSize(std::int32_t value);

    bool OpenArchiveRead(ArcHandle& handle, const std::string& name);
    bool CloseArchiveHandle(ArcHandle handle);
    std::uint32_t FindZipEndOfCentralDir(ArcHandle handle);
    void GetVolumeNumber();
    void DetectArchiveType();
    // The type of the four bytes at a tested position, by the signature table; mode kMagicPlain or
    // kMagicEmbedded (any other mode knows only the rows that are the same in both).
    TArcType ClassifyArchiveMagic(ArcHandle handle, int mode, std::uint32_t signature);

    // Detection results.
    std::uint32_t EndOfDirRecord() const { return m_end_of_dir; }
    std::uint32_t ArchiveStart() const { return m_archive_start; }
    std::uint32_t ArchiveDate() const { return m_archive_date; }
    std::uint32_t ArchiveSize() const { return m_archive_size; }
    std::uint8_t ZipFlags() const { return m_zip_flags; }
    std::int32_t VolumeNumber() const { return m_volume_number; }
    char VolumeLetter() const { return m_volume_letter; }
    const std::uint8_t* EndRecord() const { return m_end_record; }
    const std::uint8_t* CentralHeader() const { return m_central_header; }
    const std::uint8_t* LocalHeader() const { return m_local_header; }
    TDiskManager& DiskManager() { return m_disk_manager; }
    bool DriveRemovable() const { return m_disk_manager.DriveType() == 2; }
    // Copies another component's end-of-central-directory record (the export layer hands the viewer's on).
    void SetEndRecord(const std::uint8_t record[22]);

protected:
    void CheckArchiveDrive();
    // The two branches of the detection, on the first bytes of the file.
    void DetectInExecutable(ArcHandle handle, const std::uint8_t* head, std::size_t head_size);
    void DetectAtFileStart(ArcHandle handle, const std::uint8_t* head, std::size_t head_size);
    bool DosImageEndTest(ArcHandle handle, const std::uint8_t* head);
    void LocateZipStart(ArcHandle handle, std::size_t leading_zeros);
    std::uint32_t GetSfxOffset(ArcHandle handle, const std::uint8_t* head, std::size_t head_size);
    std::uint32_t ScanSelfExtractor(ArcHandle handle, TArcType& type, std::uint32_t start);
    bool UueTest(ArcHandle handle);
    bool TarTest(ArcHandle handle);
    bool ExeStringTableTest(ArcHandle handle);

    std::int32_t m_cmnt_buf_size = 32000;
    std::uint32_t m_end_of_dir = 0;
    std::uint32_t m_archive_start = 1;
    std::uint32_t m_archive_date = kNoArchiveDate;
    std::string m_archive_file;
    TArcType m_arc_type = TArcType::atNA;
    std::uint32_t m_archive_size = 0;
    std::uint32_t m_read_start = 1;
    std::int32_t m_volume_number = 0;
    char m_volume_letter = 0;
    std::uint8_t m_central_header[46] = {};
    std::uint32_t m_file_count = 0;
    TDiskManager m_disk_manager;
    std::uint8_t m_end_record[22] = {};
    std::uint8_t m_local_header[30] = {};
    std::uint8_t m_tar_header[512] = {};
    std::uint8_t m_zip_flags = 0;
};

}  // namespace archive
