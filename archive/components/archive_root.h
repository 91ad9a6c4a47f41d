#pragma once
// The root of every archive component: the archive file name and its detected type, with the offsets, size,
// date, ZIP end-of-central-directory data and volume number that the detection finds.

#include <cstdint>
#include <string>

#include "archive/components/disk_manager.h"
#include "archive/core/arc_file.h"
#include "archive/core/arc_types.h"

namespace archive {

class TArchiveRoot : public ErrorSink
{
public:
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
    // Mode 1 plain (file start), 0 embedded (in an executable).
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
    std::uint32_t GetSfxOffset(ArcHandle handle, const std::uint8_t* head, std::size_t head_size);
    std::uint32_t ScanSelfExtractor(ArcHandle handle, TArcType& type, std::uint32_t start);
    bool UueTest(ArcHandle handle);
    bool TarTest(ArcHandle handle);
    bool ExeStringTableTest(ArcHandle handle);

    std::int32_t m_cmnt_buf_size = 32000;
    std::uint32_t m_end_of_dir = 0;
    std::uint32_t m_archive_start = 1;
    std::uint32_t m_archive_date = 29221;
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
