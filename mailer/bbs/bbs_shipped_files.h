#pragma once
// The BBS's own files that come with the program: the language texts "BBSLANG.DEF" and, per language, the
// menus "MAIN.MNU" and "GLOBAL.MNU" and the screens "logo", "NEWUSER" and "LOGOFF" (.ANS and .ASC). They are
// shipped in UTF-8 and land in the base folder in the station's OEM code page, where the sysop edits them;
// a file that is already there, in any case, is never replaced.

#include <string>
#include <string_view>
#include <vector>

namespace mailer {

// The shipped files as paths below the shipped folder ('/' between the parts): "BBSLANG.DEF", then
// "<LANGUAGE>/<file>" for English, German and Russian.
const std::vector<std::string>& BbsShippedFileNames();
// Where a shipped file lands below the base folder: the language texts in it, the rest in "BBS/<LANGUAGE>/",
// the folders that the shipped texts name as "FILEDIRECTORY" and "MENUDIRECTORY".
std::string BbsInstalledFileName(std::string_view shipped);

// Copies each shipped file from the folder (the "bbs" folder beside the programs) into the base folder when it
// is missing there, converted from UTF-8 to the OEM code page; the number of files copied. A file that cannot
// be read or written is left out.
int CopyMissingBbsFiles(std::string_view shipped_folder, std::string_view base_folder);

}  // namespace mailer
