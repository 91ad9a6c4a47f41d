#include "reader/mainwnd/command_line.h"

#include <algorithm>

namespace reader {

MainWindowSwitches ParseMainWindowSwitches(const std::vector<std::string>& args)
{
    MainWindowSwitches s;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "-d" || word == "/d") {
            ++i;  // the data directory
        } else if (word == "nosplash") {
            s.no_splash = true;
        } else if (word == "-dl1" || word == "-dl2" || word == "-dl3") {
            s.diagnostic_level = std::max(s.diagnostic_level, word[3] - '0');
        } else if (word == "-recycle") {
            s.recycle = true;
        } else if (word == "-s") {
            if (i + 1 < args.size())
                s.script = args[++i];
        } else if (word.size() > 2 && word.starts_with("-s")) {
            s.script = word.substr(2);
        }
    }
    return s;
}

}  // namespace reader
