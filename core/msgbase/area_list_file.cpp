#include "core/msgbase/area_list_file.h"

#include "core/util/path_helpers.h"
#include "platform/win/file_system.h"

namespace core {

std::vector<AreaRecord> DecodeAreaList(std::span<const std::uint8_t> bytes)
{
    std::vector<AreaRecord> areas(bytes.size() / AreaRecord::kSize);
    for (std::size_t i = 0; i < areas.size(); ++i)
        (void)areas[i].Read(bytes.subspan(i * AreaRecord::kSize, AreaRecord::kSize));
    return areas;
}

AreaListCheck CheckAreaList(const std::vector<AreaRecord>& areas)
{
    if (!areas.empty() && areas.front().record_size != static_cast<std::int32_t>(AreaRecord::kSize))
        return AreaListCheck::BadRecordSize;
    return AreaListCheck::Ok;
}

std::vector<std::uint8_t> EncodeAreaList(const std::vector<AreaRecord>& areas)
{
    std::vector<std::uint8_t> bytes(areas.size() * AreaRecord::kSize);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        AreaRecord r = areas[i];
        r.marker = kMsgBaseMarker;
        (void)r.Write(std::span<std::uint8_t>(bytes).subspan(i * AreaRecord::kSize, AreaRecord::kSize));
    }
    return bytes;
}

void RotateAreaListBackups(const std::string& msgbase_folder, std::string_view list_name)
{
    namespace pw = platform::win;
    const std::string folder = MakePath(msgbase_folder, kAreaBackupFolder);
    (void)pw::CreateDirectoryPath(folder);
    // Each slot is replaced whole by the one before it; a rename does that in one step.
    for (int n = 3; n >= 1; --n) {
        const std::string from = MakePath(folder, "areas" + std::to_string(n) + ".wwd");
        if (pw::IsFile(from))
            (void)pw::RenameFile(from, MakePath(folder, "areas" + std::to_string(n + 1) + ".wwd"),
                                 pw::RenameMode::ReplaceExisting);
    }
    const std::string current = MakePath(msgbase_folder, list_name);
    if (pw::IsFile(current))
        (void)pw::CopyFile(current, MakePath(folder, "areas1.wwd"), false);
}

}  // namespace core
