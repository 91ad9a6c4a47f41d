#pragma once
// Whole folders: removing one with everything below it, listing the plain files below one, and making a folder's
// list of names durable, so that files created, renamed or deleted in it stay so after a crash.

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/file_error.h"

namespace platform::win {

// Removes the folder and everything below it; links are removed, never followed. A missing folder is no error.
[[nodiscard]] FileError RemoveFolderTree(std::string_view path);

// The plain files in the folder and in its subfolders down to max_depth levels below it, as path texts (the
// folder as given, then the names as read). Links, devices and the like are left out and never followed.
std::vector<std::string> ListPlainFiles(std::string_view folder, int max_depth);

// Writes the folder's own entries (the names in it) to the disk.
[[nodiscard]] FileError SyncFolder(std::string_view path);

}  // namespace platform::win
