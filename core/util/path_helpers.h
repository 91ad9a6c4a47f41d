#pragma once
// Joining and splitting path texts, and the 8.3 names for systems that need DOS names. Paths are ANSI texts;
// '\' and '/' both separate components (the file layer accepts either) and the case is never changed.

#include <string>
#include <string_view>

namespace core {

// The directory, a '/' unless it is empty or already ends in a separator, and the name; case kept.
std::string MakePath(std::string_view directory, std::string_view name);
std::string MakePath(std::string_view directory);  // the directory with a separator at the end

// The part before the last separator; without one, the part up to and including the last ':'; else empty.
std::string GetDirPart(std::string_view path);
// The part after the last separator, else after the last ':', else the whole path.
std::string GetFileNamePart(std::string_view path);
// The folder of the program file, without a separator at the end.
std::string GetProgramDirectory();

// The 8.3 form of a file name: "archive.tar.gz" gives "archive.tgz", "longfilename.html" gives "longf~me.htm".
std::string MakeShortFileName(std::string_view name);

}  // namespace core
