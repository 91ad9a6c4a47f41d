#pragma once
// Where the tool keeps its things, after the desktop's base folders: its INI file in the configuration folder,
// its temporary files in a private folder under the cache folder, the file types and the desktop entry it
// registers under the data folder, its help pages in "vesktool" of the program's data folder; and where it
// looks for the station: in "vesk" under the home folder.

#include <string>

namespace basetool {

struct ToolPaths
{
    std::string home;           // the user's home folder
    std::string config_folder;  // $XDG_CONFIG_HOME/vesktool
    std::string data_home;      // $XDG_DATA_HOME
    std::string temp_folder;    // $XDG_CACHE_HOME/vesktool
    std::string help_folder;    // holds help/<topic>.html

    std::string IniFile() const { return config_folder + "/vesktool.ini"; }
    std::string StationFolder() const { return home + "/vesk"; }
};

// From the environment (a variable that is unset or not an absolute path takes the desktop's default: ~/.config,
// ~/.local/share, ~/.cache), spelt in the ANSI page in use.
ToolPaths ToolPathsFromEnvironment();
// "vesk.ini" of the station's data folder as the system names it, before the code pages are settled.
std::string StationProfileSystemPath();

}  // namespace basetool
