#pragma once
// Small routines that several windows of the tool share: status marks of the mail lists, hexadecimal text,
// folder names, the temporary folder, the program version and the area tag of a text file.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/file.h"

namespace basetool {

// The mark of the first status bit set, in the order deleted "D", frozen "F", never delete "A", answered "B",
// duplicate "2", scanned "S", new "P", read "x"; a blank for none of them.
char StatusLetter(std::uint32_t status);

// The text as a hexadecimal number, with or without a leading "$"; 0 for a text that is not one (a "$" anywhere
// but in front included).
std::int32_t HexToInt(std::string_view text);
// Upper-case hexadecimal digits of the 32 bits, at least `digits` of them.
std::string IntToHexStr(std::uint32_t number, int digits);

// The folder without trailing blanks and with a separator at the end; a folder text that is empty (or blanks
// only) stays empty, so that no caller takes it for the root folder.
std::string AddBackslash(std::string_view folder);

// The full path of a file name: a relative one is taken from the current folder, and "." and ".." components
// are resolved in the text.
std::string ExpandFileName(std::string_view path);

// The tool's private folder for temporary files, set at start-up; GetTempDir makes it when missing (for the
// user alone) and gives it with a separator at the end, or empty when it cannot be made.
void SetTempDir(std::string folder);
std::string GetTempDir();

// The program version, major and minor number joined by ".".
std::string GetExeVersion();

// The area tag a ".mes" file holds at offset 20 (19 characters at most); empty when the file does not exist.
std::string ReadMesAreaName(std::string_view mes_path);
// The same of an open ".mes" file; what a short file lacks reads as NULs.
std::string ReadMesAreaTag(platform::win::File& mes);

}  // namespace basetool
