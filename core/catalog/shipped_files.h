#pragma once
// The data files shipped beside the program ("VeskMsg.def", "lang.def"): start-up copies the ones missing
// from the base folder, so a user's edited copies are never replaced.

#include <string_view>
#include <vector>

namespace core {

const std::vector<const char*>& ShippedFileNames();

// Copies each shipped file from the program's folder into the base folder when it is missing there; the number
// of files copied. A file that cannot be copied is left out (the catalog reports it when it is needed).
int CopyMissingShippedFiles(std::string_view program_folder, std::string_view base_folder);

}  // namespace core
