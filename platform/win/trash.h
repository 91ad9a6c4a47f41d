#pragma once
// The desktop's recycle bin: the freedesktop trash in the user's data folder (files/ and info/*.trashinfo),
// so the file manager lists what was deleted there and can put it back.

#include <string_view>

#include "platform/win/file_error.h"

namespace platform::win {

// Moves the file or folder, or every match of a mask (files only with files_only), into the trash.
// None when everything named went there; the first error otherwise (what was moved stays moved).
[[nodiscard]] FileError MoveToTrash(std::string_view path_or_mask, bool files_only);

}  // namespace platform::win
