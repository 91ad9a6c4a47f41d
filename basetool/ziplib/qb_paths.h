#pragma once
// Path texts as the library spells them: '\' between components (a '/' of a stored name becomes one first),
// an optional drive ("X:") or a network prefix ("\\server\share"). These work on text only.

#include <cstddef>
#include <string>
#include <vector>

namespace basetool::ziplib {

// Appends '\' unless the path is empty or ends in ':' or '\'.
std::string QbAddBackslash(const std::string& path);
// The 1-based position of the n-th '\', else the length of the path.
std::size_t QbFindNthSlash(const std::string& path, int n);
// 2 with "\\" or ':' in it (a network path or a drive), 1 with '\' or '/', else 0.
int QbGetPathType(const std::string& path);

struct ParsedFileName
{
    std::string drive;      // "C:", or "\\server\share" for a network path
    std::string directory;  // the levels between, ending in '\' (no leading '\' after a drive letter)
    std::string file;
};
ParsedFileName QbParseFileName(const std::string& path);
// The directory levels in order; a trailing '\' is ignored.
std::vector<std::string> QbParsePath(const std::string& directory);

// Removes leading "..\" one after another.
std::string QbStripDots(const std::string& path);
// The directory and file of the path, without its drive.
std::string QbStripDrive(const std::string& path);
// Every '/' becomes '\'.
std::string QbUnixToDos(const std::string& path);

}  // namespace basetool::ziplib
