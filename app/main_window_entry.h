#pragma once
// The last step of start-up: the main window, run modally until the user leaves the program. The reader
// provides it; its exit path stops the jobs and closes the message base before it returns.

#include <string>
#include <vector>

namespace reader {

// The command line's words are those of the program ("nosplash", "-dl1" to "-dl3", "-recycle", "-s").
int RunMainWindow(const std::vector<std::string>& arguments);

}  // namespace reader
