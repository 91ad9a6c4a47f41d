#pragma once
// Where the program finds what it ships and what it keeps: the folder of its data files (the message catalog,
// the language file, the default records, the help pages) and the user's home folder. Texts are ANSI.

#include <string>

namespace platform::win {

// <prefix>/share/vesk beside an installed program (the path from its bin folder is fixed at build time); the
// program's own folder in a build tree, where the data files are copied beside it. No separator at the end.
std::string ProgramDataDirectory();

// The user's home folder: $HOME, else the password database's entry of the user.
std::string HomeDirectory();

}  // namespace platform::win
