#pragma once
// Running the configured external programs and returning to the base folder. Programs run through
// platform::win::RunProcess from an argument vector (see process.h).

namespace core {

// Makes the BasePath folder the process's current directory; 1 on success, 0 when it cannot be entered.
int SetBaseDirectory();

}  // namespace core
