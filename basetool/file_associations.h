#pragma once
// The tool's file types on the desktop: the MIME types of area lists, header files, text files and ZVMF
// archives ("mime/packages/vesktool.xml"), and the desktop entry that opens them with the tool
// ("applications/vesktool.desktop"), both in the user's data folder; the desktop's caches are then brought up
// to date by their own programs, where they are installed.

#include <string>

namespace basetool {

inline constexpr const char* kMimePackageFile = "mime/packages/vesktool.xml";
inline constexpr const char* kDesktopEntryFile = "applications/vesktool.desktop";

// The two files' contents.
std::string MimePackageText();
std::string DesktopEntryText();

// Writes both into data_home (folders made as needed) and refreshes the caches; false with failed_path naming
// the file or folder that could not be written or refreshed.
[[nodiscard]] bool WriteFileAssociations(const std::string& data_home, std::string& failed_path);

}  // namespace basetool
