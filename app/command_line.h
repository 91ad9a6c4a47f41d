#pragma once
// The words of vesk's command line that start-up reads: the data directory behind "-d" or "/d" and the
// "-init" or "/init" switch. Words are whole: a "-d" inside a path or a script name is no switch.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The word behind the data-directory switch: "-d" anywhere first, else "/d"; a word that begins with "-d" and
// is no diagnostic switch ("-dl1" to "-dl3") carries the directory itself ("-d/home/me/vesk"). None when there
// is no switch or nothing behind it.
std::optional<std::string> DataDirectorySwitch(const std::vector<std::string>& words);
// The data directory: the switch's word when it has two characters at least, else the default one. A relative
// word is taken from the current directory at start, which start-up leaves.
std::string ChooseDataDirectory(const std::vector<std::string>& words, std::string_view default_directory,
                                std::string_view start_directory);
// The data directory without a switch: "vesk" in the user's home folder, as the system names it (the program's
// own folder is not writable once it is installed).
std::string DefaultDataDirectory();
// "-init" or "/init" is one of the words.
bool HasInitSwitch(const std::vector<std::string>& words);

}  // namespace app
