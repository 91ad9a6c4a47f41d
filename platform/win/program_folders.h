#pragma once
// Where the program finds what it ships and where the user keeps things: the folder of its data files (the
// message catalog, the language file, the default records, the help pages) and the user's home folder.

#include <string>

namespace platform::win {

// <prefix>/share/vesk beside an installed program (the path from its bin folder is fixed at build time); the
// program's own folder in a build tree, where the data files are copied beside it. No separator at the end; as
// the system names it (UTF-8), for start-up before the code pages are settled, or in ANSI text.
std::string ProgramDataSystemDirectory();
std::string ProgramDataDirectory();

// The user's home folder as the system names it: $HOME, else the password database's entry of the user.
std::string HomeSystemDirectory();

}  // namespace platform::win
