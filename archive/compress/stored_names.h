#pragma once
// The name a gathered file gets inside the archive, by the component's choice of how much of its folder to
// keep, and the test of a stored name against the masks of files to leave out.

#include <string>
#include <vector>

#include "archive/core/arc_types.h"

namespace archive {

// The text without the blanks and control characters (codes up to 32) at either end.
std::string TrimControls(const std::string& text);

// path is the file's full path, base_folder the folder of the FileSpec entry that found it, default_dir the
// component's DefaultDir; all with "\" as separator, folders ending in "\".
std::string MakeStoredName(const std::string& path, const std::string& base_folder, const std::string& default_dir,
                           TStoredDirNames mode);

// The first exclude mask (turned into its stored form by the same rules) that matches the stored name.
bool IsExcludedName(const std::string& stored_name, const std::vector<std::string>& exclude_spec,
                    const std::string& base_folder, const std::string& default_dir, TStoredDirNames mode);

}  // namespace archive
