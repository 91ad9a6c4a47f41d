#pragma once
// The main window's switches of the command line: "nosplash", "-dl1" to "-dl3" (the highest given wins),
// "-recycle" and "-s" with a script name ("-s name" or "-sname"). They are whole words: a data directory behind
// "-d" or "/d" is passed over, so a path that holds "-s" or "nosplash" changes nothing.

#include <string>
#include <vector>

namespace reader {

struct MainWindowSwitches
{
    bool no_splash = false;
    int diagnostic_level = 0;
    bool recycle = false;
    std::string script;  // the pending script of "-s"
};

// The words of the command line behind the program name.
MainWindowSwitches ParseMainWindowSwitches(const std::vector<std::string>& args);

}  // namespace reader
