#pragma once
// What the components know of the drive holding an archive: its type, the label and serial number of the
// disk in it, the file system and the free space. A spanned ZIP set is recognised by a removable drive whose
// label reads "PKBACK# " and a disk number. The library shows no window: a drive that cannot be read is
// answered "cancel" at once.

#include <cstdint>
#include <functional>
#include <string>

#include "archive/core/arc_file.h"

namespace archive {

// What the system tells of the drive at a root folder. Here every volume is a fixed disk without a label; a
// drive of removable disks (the disks of a spanned set) is put in its place by whoever stands for one.
class DriveQuery
{
public:
    virtual ~DriveQuery() = default;
    virtual bool VolumeInformation(const std::string& root, VolumeInfo& info) = 0;
    virtual std::uint8_t DriveType(const std::string& root) = 0;
    virtual bool FreeSpace(const std::string& root, std::uint64_t& free_bytes, std::uint64_t& total_bytes) = 0;
};

class TDiskManager
{
public:
    // nullptr asks the system again.
    void SetDriveQuery(DriveQuery* query) { m_query = query; }
    void SetDrive(const std::string& path);
    bool Refresh();
    bool SetVolumeLabel(const std::string& label);
    void SetWatching(bool on);
    static std::uint8_t GetDriveType(const std::string& path);
    static std::int32_t ParseVolumeNumber(const std::string& label);
    static std::uint8_t GetMediaInfo(const std::string& path);
    // The retry question; there is no window here, so the answer is "cancel".
    std::function<bool(const std::string& root)> AskRetryDrive;

    const std::string& Drive() const { return m_drive; }
    const std::string& VolumeLabel() const { return m_volume_label; }
    const std::string& SerialText() const { return m_serial_text; }
    const std::string& DriveTypeName() const { return m_drive_type_name; }
    const std::string& FileSystemName() const { return m_file_system_name; }
    std::uint8_t DriveType() const { return m_drive_type; }
    std::int32_t SpannedDiskNumber() const { return m_spanned_disk; }
    bool Ready() const { return m_ready; }
    std::uint64_t FreeBytes() const { return m_free_bytes; }
    std::uint64_t TotalBytes() const { return m_total_bytes; }
    bool Watching() const { return m_watching; }

private:
    bool ReadFree();
    std::string Root() const;

    std::uint32_t m_check_interval = 2000;
    bool m_watching = false;
    std::string m_drive;
    std::string m_last_serial;
    std::string m_volume_label;
    std::string m_drive_type_name;
    std::uint64_t m_free_bytes = 0;
    std::uint64_t m_total_bytes = 0;
    std::string m_serial_text;
    std::uint32_t m_serial = 0;
    std::uint32_t m_max_name_length = 0;
    std::uint32_t m_file_system_flags = 0;
    std::uint8_t m_drive_type = 0;
    std::string m_file_system_name;
    std::uint8_t m_media_type = 0;
    bool m_ready = false;
    std::int32_t m_spanned_disk = 0;
    DriveQuery* m_query = nullptr;
};

}  // namespace archive
