#pragma once
// The last step of the start-up: the main window, run modally until the user leaves the program.

#include <string>
#include <vector>

#include "reader/mainwnd/main_window_services.h"

namespace reader {

// Runs the main window with the words of the command line behind the program name and the services of the run
// (the application's command table among them); returns when it is closed.
int RunMainWindow(const std::vector<std::string>& args, MainWindowServices services = {});

}  // namespace reader
