#include "archive/components/disk_manager.h"

#include <cstdio>

#include "archive/core/arc_file.h"
#include "archive/core/path_names.h"

namespace archive {

namespace {

const char* const kDriveTypeNames[] = {"Unknown", "None", "Floppy",       "Fixed",       "Network",
                                       "CD-ROM",  "RAM",  "3\xBD Floppy", "5\xBC Floppy"};

const char* TypeName(unsigned index)
{
    return index < sizeof kDriveTypeNames / sizeof kDriveTypeNames[0] ? kDriveTypeNames[index] : "Unknown";
}

}  // namespace

std::string TDiskManager::Root() const
{
    // Linux has no drive letters: the folder of the path (or the path itself when it is a folder) is examined.
    if (m_drive.empty() || IsDirectory(m_drive))
        return ArcAddBackslash(m_drive);
    return ArcAddBackslash(ExtractFilePath(m_drive));
}

void TDiskManager::SetDrive(const std::string& path)
{
    m_drive = path;
    if (!m_watching)
        (void)Refresh();
    m_ready = true;
}

bool TDiskManager::ReadFree()
{
    if (m_drive_type == 4)
        return true;
    std::uint32_t block = 0;
    m_free_bytes = 0;
    m_total_bytes = 0;
    if (m_query)
        return m_query->FreeSpace(Root(), m_free_bytes, m_total_bytes);
    return GetDiskFreeSpace(Root(), m_free_bytes, m_total_bytes, block);
}

bool TDiskManager::Refresh()
{
    m_ready = true;
    for (;;) {
        VolumeInfo info;
        if (!(m_query ? m_query->VolumeInformation(Root(), info) : GetVolumeInformation(Root(), info))) {
            m_ready = AskRetryDrive ? AskRetryDrive(Root()) : false;
            if (m_ready)
                continue;
            return m_ready;
        }
        m_volume_label = info.label;
        m_spanned_disk = ParseVolumeNumber(info.label);
        char serial[16];
        std::snprintf(serial, sizeof serial, "%08X", info.serial);
        m_serial_text = serial;
        m_serial = info.serial;
        m_max_name_length = info.max_name_length;
        m_file_system_name = info.file_system;
        m_drive_type = m_query ? m_query->DriveType(Root()) : GetDriveType(Root());
        if (m_drive_type == 2) {
            m_media_type = GetMediaInfo(Root());
            bool ok = ReadFree();
            while (!ok && AskRetryDrive && AskRetryDrive(Root()))
                ok = ReadFree();
            m_ready = ok;
            m_drive_type_name = TypeName(m_media_type);
            m_file_system_flags = info.flags;
        } else {
            bool ok = ReadFree();
            while (!ok && AskRetryDrive && AskRetryDrive(Root()))
                ok = ReadFree();
            if (ok) {
                m_drive_type_name = TypeName(m_drive_type);
                m_file_system_flags = info.flags;
            }
        }
        return m_ready;
    }
}

bool TDiskManager::SetVolumeLabel(const std::string& label)
{
    // Linux volumes take no label from here; only an equal label succeeds.
    if (label != m_volume_label)
        return false;
    return Refresh();
}

void TDiskManager::SetWatching(bool on)
{
    if (on == m_watching) {
        m_ready = true;
        return;
    }
    m_watching = on;
    if (!Refresh())
        return;
    if (on) {
        // Disk-change checks apply to removable and CD-ROM drives only, which Linux volumes never are here.
        if (m_check_interval > 0 && (m_drive_type == 2 || m_drive_type == 5))
            m_last_serial = m_serial_text;
        else
            m_watching = false;
    }
}

std::uint8_t TDiskManager::GetDriveType(const std::string& path)
{
    if (path.empty())
        return 1;
    return GetDriveTypeOf(path);
}

std::int32_t TDiskManager::ParseVolumeNumber(const std::string& label)
{
    static const std::string kTag = "PKBACK# ";
    const auto at = label.rfind(kTag);
    if (at == std::string::npos)
        return 0;
    const std::string rest = label.substr(at + kTag.size());
    if (rest.empty() || rest.size() > 9 || !IsNumeric(rest))
        return 0;
    return static_cast<std::int32_t>(std::stol(rest));
}

std::uint8_t TDiskManager::GetMediaInfo(const std::string& path)
{
    (void)path;
    return 0;
}

}  // namespace archive
