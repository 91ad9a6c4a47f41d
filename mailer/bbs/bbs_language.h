#pragma once
// The language texts of the BBS: "BBSLANG.DEF" in the base folder holds one section per language, each a
// "[Name]" line followed by lines of a key, blanks and its text (OEM, with the codes of the terminal). A key
// is looked up from its section's header on to the end of the file, so a key that a section lacks is found
// in a later one. The file is read at each look-up, as the sysop may edit it while sessions run.

#include <string>
#include <string_view>
#include <vector>

namespace mailer {

inline constexpr const char* kBbsLanguageFile = "BBSLANG.DEF";
// The text of a key that cannot be found.
inline constexpr const char* kBbsUnknownText = "^[FB[UNKNOWN MACRO]";
// Lines are read in pieces of this many characters.
constexpr std::size_t kBbsLangLineMax = 999;
// A language file larger than this is not read.
constexpr std::size_t kBbsLangFileMax = 1024 * 1024;

// The path of the language file.
std::string BbsLanguageFilePath();

// The text of the key in the file's bytes, from the section's header on; false (out untouched) when none is
// found.
bool FindLangText(std::string_view file, std::string_view section, std::string_view key, std::string& out);
// The section names: the text between the leading '[' and the first ']' of every line that begins with '['.
std::vector<std::string> ListLangSections(std::string_view file);

// `BbsLangText`: out is the text, or kBbsUnknownText when the key is missing; 0 when the file cannot be opened
// (out is then kBbsUnknownText too).
int BbsLangText(std::string_view section, std::string_view key, std::string& out);
std::string BbsLangText(std::string_view section, std::string_view key);
// `BbsListLanguages`: 0 when the file cannot be opened.
int BbsListLanguages(std::vector<std::string>& out);

// A directory text of the section ("FILEDIRECTORY", "MENUDIRECTORY") as a path with a separator at its end; a
// relative one lies in the base folder, and "\" in it separates folders.
std::string BbsDirectory(std::string_view section, std::string_view key);

}  // namespace mailer
