#pragma once
// The wildcard matcher behind FileSpec and ExcludeSpec: '?' and '*' on either side, letters compared in
// upper case of the ANSI code page.

#include <string_view>

namespace archive {

bool MatchWildcard(std::string_view name, std::string_view mask);
// Folder parts must match when the mask has one; then the whole file names and, on top, the extensions.
bool MatchFileMask(std::string_view name, std::string_view mask);

}  // namespace archive
