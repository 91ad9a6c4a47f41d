#pragma once
// The size of a PNG picture (screenshots of windows), read from its header chunk.

#include <string>

namespace testsupport {

// False when the file is no PNG file.
bool PngSize(const std::string& path, int& width, int& height);

}  // namespace testsupport
