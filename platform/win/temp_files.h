#pragma once
// Temporary files in a folder of the program's own: made for the user alone, and refused when it is a link or
// belongs to someone else, so that no other local user can plant a name in it or read what it holds.

#include <string>
#include <string_view>

#include "platform/win/file_error.h"

namespace platform::win {

// Creates the folder (and the folders above it) when missing, with mode 0700; an existing one must be a folder
// of ours and not a link (AccessDenied otherwise), and loses any access of group and others.
[[nodiscard]] FileError MakePrivateFolder(std::string_view path);

// A new empty file in the folder whose name nobody else has: prefix, six random characters, suffix; created
// exclusively with mode 0600. out_path gets its path (ANSI text).
[[nodiscard]] FileError CreateUniqueFile(std::string_view folder, std::string_view prefix, std::string_view suffix,
                                         std::string& out_path);

}  // namespace platform::win
