#pragma once
// The station's OEM/ANSI code-page pair, a setting of section Common (`OemCodePage`, `AnsiCodePage`, e.g. 866
// and 1251). Start-up reads it before any text is converted, so the station's texts, mails and paths keep their
// meaning whatever the desktop's locale; the quick setup writes it from the language chosen. The folders the
// station works in must be spelt in its ANSI page, else two of them could share one name on the disk.

#include <optional>
#include <string>
#include <string_view>

#include "platform/win/code_page.h"

namespace core {

// Russian 866/1251; German and English 437/1252.
platform::win::CodePagePair CodePagesForLanguage(int ui_language);
// The pair of a profile file (a path in the pair in use): each key read where it names a page we have; a key that
// is missing or names no such page comes from the station's `Language`, and without that from the locale (a
// first start).
platform::win::CodePagePair StationCodePages(std::string_view profile_file);
// Both keys are in the profile.
bool HasCodePageSetting();
// Writes the keys that are missing with the pair's numbers.
void WriteCodePageSetting(platform::win::CodePagePair pair);
// "OEM 866, ANSI 1251": the pair as the station dialog shows it.
std::string CodePagePairText(platform::win::CodePagePair pair);

// Makes the pair the one in use and spells the run's paths (profile file, data directory, work folders) anew in
// it; false, and nothing changed, when the data directory's name cannot be spelt in the pair's ANSI page.
bool ChangeStationCodePages(platform::win::CodePagePair pair);

// A folder setting of section Common: its key and its value.
struct FolderSetting
{
    std::string key;
    std::string folder;
};
// The first folder setting of the profile (the keys of the station dialog) whose name the ANSI page in use
// cannot spell; none when every one can.
std::optional<FolderSetting> FirstUnspelledFolderSetting();

}  // namespace core
