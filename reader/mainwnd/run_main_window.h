#pragma once
// The last step of the start-up: the main window, run modally until the user leaves the program.

#include <string>
#include <vector>

namespace reader {

// Runs the main window with the words of the command line behind the program name; returns when it is closed.
int RunMainWindow(const std::vector<std::string>& args);

}  // namespace reader
