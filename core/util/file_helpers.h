#pragma once
// Deleting files and masks (into the recycle bin when the station runs with "-recycle"), and the numbered
// short names that long file names take for the time a DOS-only program works on a folder.

#include <string>
#include <string_view>
#include <vector>

namespace core {

// The recycle option: set once at start-up from the command line, read by every deleter.
void SetRecycleOption(bool on);
bool RecycleOption();

// Deletes the file, or every file matching a mask and then (unless files_only) the mask's folder when it is
// empty; into the recycle bin with the recycle option. Nothing for an empty path; failures are not reported.
void RemoveFiles(std::string_view path_or_mask, bool files_only);

// 1 when the file is gone afterwards, else 0 (the caller is told "E_CANDCF" with the path).
int DeleteConfigFile(std::string_view path);

// Name of the rename map in a folder.
constexpr std::string_view kRenameMapName = "long2shr.inf";

// Renames each listed file (TAB field 0 of each line) of the folder to a numbered short name "%08d.lst" not yet
// used in the folder and writes the map "long2shr.inf" (long path, TAB, short path per line); map_lines gets
// the same lines. 1 on success; 0 when a map exists already ("E_OLNGRFE" with the folder) or the map cannot be
// written ("E_EWWTFX" with the map path; the files then get their names back).
int ShortenFileNames(std::string_view folder, const std::vector<std::string>& names,
                     std::vector<std::string>& map_lines);

// Renames the files back as the folder's map says and deletes the map. 1 when done or when there is no map;
// 0 when the map cannot be read, or cannot be deleted ("E_CANDELFL" with its path).
int RestoreLongFileNames(std::string_view folder);

}  // namespace core
