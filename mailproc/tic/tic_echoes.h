#pragma once
// The file echoes of "tics.cfg", held for the whole run: one TAB line per echo with its tag (upper case), its
// uplink, its description, its folder (ending in '/') and whether incoming files are kept in the inbound. The
// main window loads the list at start-up; the setup dialog replaces it and the TIC manager adds echoes it
// creates. Any thread reads copies; every change is saved at once.

#include <string>
#include <string_view>

#include "core/config/config_list.h"

namespace mailproc {

inline constexpr const char* kTicEchoFile = "tics.cfg";

enum TicEchoField : int {
    kTicEchoTag = 0,
    kTicEchoUplink = 1,
    kTicEchoDescription = 2,
    kTicEchoDirectory = 3,
    kTicEchoKeep = 4,  // 1: the incoming file is copied and stays in the inbound; 0: it is moved
};

struct TicEcho
{
    std::string tag;
    std::string uplink;
    std::string description;
    std::string directory;
    bool keep = false;
};

TicEcho SplitTicEchoLine(std::string_view line);
// The line as the setup dialog writes it: "%s\t%s\t%s\t%s\t%d\t".
std::string FormatTicEchoLine(const TicEcho& echo);
// The line of an echo the TIC manager adds: "%s\t%s\t%s\t%s\t0".
std::string FormatAddedTicEchoLine(const TicEcho& echo);
// The folder text with one '/' at its end (a '\' there is replaced).
std::string TicFolderText(std::string_view folder);

// Loads "tics.cfg" into the list of the run; false when it could not be read (the list is then empty).
bool LoadTicEchoes();
core::CConfigList TicEchoesCopy();
// Replaces the list and saves it; false when the file could not be written.
bool SaveTicEchoes(const core::CConfigList& list);
// The echo whose tag equals the text without regard to case; false when there is none.
bool FindTicEcho(std::string_view tag, TicEcho& out);
// Appends the line of a created echo and saves the list; false when the file could not be written.
bool AddTicEcho(const TicEcho& echo);

}  // namespace mailproc
