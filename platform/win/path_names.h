#pragma once
// Path texts. The program spells paths as ANSI bytes, with '\' or '/' between components and in any case, as
// the stored settings and the peers give them. SystemPath turns such a text into the name the operating system
// needs: UTF-8, '/' between components, and each component that does not exist as written replaced by the entry
// of its folder that matches it without regard to case (the exact name always wins). Components that exist in
// no case keep the case the caller gave, so a file is created under the creator's spelling.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/win/code_page.h"

namespace platform::win {

// Longest path text the stored formats and the program's buffers hold (a buffer of 260 with its NUL).
constexpr std::size_t kMaxPathLength = 259;

bool IsPathSeparator(char c);  // '\' or '/'

// folder + one '/' + name; no separator is added when the folder is empty or already ends in one. Case is kept.
std::string JoinPath(std::string_view folder, std::string_view name);

// The part after the last separator (the whole text without one), and the part before it (empty without one).
std::string_view PathLeaf(std::string_view path);
std::string_view PathFolder(std::string_view path);

// The operating system's name for a path text, resolved without regard to case (see above).
std::string SystemPath(std::string_view path);
// The same, and missing set when the resolution saw on its way that nothing is at the path (its folder holds
// the name in no case), so that no further look is needed to tell.
std::string SystemPath(std::string_view path, bool& missing);
// The same for a path below a folder given by its system name, which is taken as it is: the folder, a '/' unless
// it ends in one, and the path's components resolved.
std::string SystemPathBelow(std::string_view system_folder, std::string_view relative);

// ANSI text to UTF-8 and back, for texts that cross the system edge without being paths of our own (program
// arguments, names read from folders). Characters the ANSI page lacks become '?', as the system does for
// programs of this code page.
std::string ToSystemText(std::string_view ansi);
std::string FromSystemName(std::string_view system_name);

// Whether a folder name in ANSI text names a folder of its own: false when it holds '?' or '*' (what is left of
// a character the page lacks, and the wildcards of the file masks), a control character, or a byte that the
// page leaves undefined. Two folders whose names lost their characters would otherwise be one.
bool IsSpelledFolderName(std::string_view ansi, CodePage page);
// Whether a name as the system gives it (UTF-8) can be spelt in the ANSI page exactly, as such a folder name.
bool CanSpellSystemName(std::string_view system_name, CodePage page);

// Path of a file named by a stranger (a received file, a name from an archive) inside the folder: false when
// the name is empty, "." or "..", or holds a separator or a NUL, so that it could reach outside the folder.
[[nodiscard]] bool MakeChildPath(std::string_view folder, std::string_view name, std::string& out);

}  // namespace platform::win
