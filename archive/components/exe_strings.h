#pragma once
// String resources of a Windows executable, read from the file's bytes: the resource directory of the PE image
// is walked with every count and offset checked against the file. Nothing of the program is loaded or run.

#include <cstdint>
#include <string>

#include "archive/core/arc_file.h"

namespace archive {

// The string resource id (of the first language the table holds), at most max_chars characters, in the ANSI
// code page; false when the file is no PE image or holds no such string.
bool ReadExeString(ArcHandle handle, std::uint32_t file_size, std::uint32_t id, std::size_t max_chars,
                   std::string& text);

}  // namespace archive
