// Volume naming of multi-volume sets and the requests for the next volume or disk of a set.
#include "archive/components/zip_common.h"

#include <cstdio>

#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"
#include "archive/formats/zip/zip_records.h"

namespace archive {

namespace {

std::string BuildVolumeExtension(std::int32_t number, char letter)
{
    char buf[32];
    if (number < 10)
        std::snprintf(buf, sizeof buf, ".%c0%d", letter, number);
    else if (number < 100)
        std::snprintf(buf, sizeof buf, ".%c%d", letter, number);
    else
        std::snprintf(buf, sizeof buf, ".%d", number);
    return buf;
}

}  // namespace

std::string TZipCommon::GetVolumeName(const std::string& name, std::int32_t volume)
{
    if (name.empty() || volume < 0)
        return {};
    std::int32_t number = volume;
    if (ArcType() == TArcType::atRar || ArcType() == TArcType::atRarExe) {
        // The letter moves on at every hundred and keeps its place from call to call.
        if (number >= 100 && number % 100 == 0)
            ++m_volume_letter;
        number %= 100;
    }
    const std::string file = ExtractFileName(name);
    return ExtractFilePath(name) + file.substr(0, BaseNameLength(file)) + BuildVolumeExtension(number, m_volume_letter);
}

bool TZipCommon::GetNextVolume(std::string& volume_name, std::int32_t volume)
{
    bool ok = false;
    if (volume > 999) {
        ReportError(volume_name, "", std::to_string(volume), Code(ArcMsg::MaximumVolumes));
    } else if (volume_name.empty()) {
        ReportError(volume_name, ArcMsg::InvalidFileName);
    } else if (!OnNextVolume) {
        ReportError(volume_name, "OnNextVolumeFile", "0", Code(ArcMsg::RequiredEvent));
    } else {
        if (ExtractFilePath(volume_name).empty())
            volume_name = ArcAddBackslash(GetCurrentDir()) + volume_name;
        bool exists = FileExists(volume_name);
        for (;;) {
            bool cancel = true;
            OnNextVolume(this, volume_name, std::to_string(volume), exists, cancel);
            if (cancel)
                break;
            if (FileExists(volume_name)) {
                ok = true;
                break;
            }
            exists = false;
        }
    }
    if (ok)
        ++m_volume_number;
    else
        m_spare_size = m_volume_archive_size;
    return ok;
}

bool TZipCommon::OpenNextVolume(ArcHandle& handle, std::string& volume_name)
{
    if (!OnNextVolume)
        return false;
    volume_name = GetVolumeName(ArchiveFile(), m_volume_number);
    if (!GetNextVolume(volume_name, m_volume_number))
        return false;
    const std::string vol = std::to_string(m_volume_number);
    if (!CloseFile(handle)) {
        handle = kNoHandle;
        RaiseError(volume_name, "", vol, Code(ArcMsg::ErrorClosing));
    }
    handle = OpenInputFile(this, volume_name);
    if (handle == kNoHandle) {
        handle = OpenInputFile(this, ArchiveFile());
        RaiseError(volume_name, "", vol, Code(ArcMsg::ErrorReading));
        return false;
    }
    m_current_volume_name = volume_name;
    m_archive_size = GetFileSizeOf(handle);
    m_volume_archive_size = m_archive_size;
    return true;
}

bool TZipCommon::CheckFirstDiskSignature()
{
    const ArcHandle h = OpenInputFile(nullptr, ArchiveFile());
    if (h == kNoHandle)
        return false;
    std::uint8_t sig[4];
    const bool ok = ReadFile(h, sig, 4) == 4 && (GetU32(sig) == kZipSpanSig || GetU32(sig) == kZipLocalSig);
    (void)CloseFile(h);
    return ok;
}

bool TZipCommon::GetZipDisk(ArcHandle& handle, std::int32_t disk)
{
    if (m_disk_manager.SpannedDiskNumber() == disk)
        return true;
    // A single file or a fixed disk holds every "disk" of the set at once.
    if (!DriveRemovable())
        return true;
    (void)CloseFile(handle);
    handle = kNoHandle;
    bool have = false;
    for (;;) {
        bool cancel = true;
        const char* event_name = nullptr;
        if (disk == 1) {
            if (OnGetZipFirstDisk) {
                OnGetZipFirstDisk(this, cancel);
                if (!cancel && m_disk_manager.SpannedDiskNumber() == 0 && CheckFirstDiskSignature())
                    have = true;
            } else {
                event_name = "OnGetZipFirstDisk";
            }
        } else if (OnGetZipNextDisk) {
            OnGetZipNextDisk(this, std::to_string(disk), cancel);
        } else {
            event_name = "OnGetZipNextDisk";
        }
        if (event_name) {
            ReportMissingEvent(event_name);
            break;
        }
        if (cancel)
            break;
        (void)m_disk_manager.Refresh();
        if (have || m_disk_manager.SpannedDiskNumber() == disk) {
            have = true;
            break;
        }
    }
    handle = OpenInputFile(nullptr, ArchiveFile());
    if (handle == kNoHandle) {
        ReportError(ArchiveFile(), ArcMsg::ErrorReading);
        return false;
    }
    // Reads on this disk are bounded by its own file.
    m_archive_size = GetFileSizeOf(handle);
    return have;
}

bool TZipCommon::GetZipLastDisk(ArcHandle& handle)
{
    if (!OnGetZipLastDisk) {
        ReportMissingEvent("OnGetZipLastDisk");
        return false;
    }
    (void)CloseFile(handle);
    handle = kNoHandle;
    while ((m_zip_flags & kZipEndFound) == 0) {
        bool cancel = true;
        OnGetZipLastDisk(this, cancel);
        if (cancel)
            break;
        SetArchiveFile(ArchiveFile());
    }
    // A refused request leaves a disk without the end record in the drive: that is no last disk.
    const bool known = IsKnownType(ArcType()) && (m_zip_flags & kZipEndFound) != 0;
    handle = OpenInputFile(nullptr, ArchiveFile());
    if (handle == kNoHandle) {
        ReportError(ArchiveFile(), ArcMsg::ErrorReading);
        return false;
    }
    if (known) {
        m_zip_flags |= kZipEndFound;
        m_archive_size = GetFileSizeOf(handle);
        m_volume_number = m_disk_manager.SpannedDiskNumber();
        m_current_volume_name = m_disk_manager.VolumeLabel();
    }
    return known && (m_zip_flags & kZipEndFound) != 0;
}

}  // namespace archive
