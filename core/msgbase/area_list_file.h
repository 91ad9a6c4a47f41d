#pragma once
// "areas.wwd" as bytes: the records one after another, nothing before or after them (a trailing partial record
// is ignored), and the rotation of its four backups in "areaswwd.bck".

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/msgbase/area_record.h"

namespace core {

inline constexpr const char* kAreaListName = "areas.wwd";
inline constexpr const char* kAreaBackupFolder = "areaswwd.bck";

enum class AreaListCheck {
    Ok,
    BadRecordSize,  // the first record's size field is not 562
};

// Decodes the whole records of the bytes.
std::vector<AreaRecord> DecodeAreaList(std::span<const std::uint8_t> bytes);
// The first record must carry the size 562; nothing may rewrite a list that fails this.
AreaListCheck CheckAreaList(const std::vector<AreaRecord>& areas);
// The records with the marker written into each.
std::vector<std::uint8_t> EncodeAreaList(const std::vector<AreaRecord>& areas);

// In the backup folder: "areas3.wwd" over "areas4.wwd", "areas2.wwd" over "areas3.wwd", "areas1.wwd" over
// "areas2.wwd" (missing ones skipped), then the current list file (list_name in the folder) to "areas1.wwd". The
// folder is created when missing.
void RotateAreaListBackups(const std::string& msgbase_folder, std::string_view list_name = kAreaListName);

}  // namespace core
