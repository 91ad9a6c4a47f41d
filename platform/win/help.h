#pragma once
// Context help as local pages: a help topic is the page "help/<topic>.html", looked for beside the program and
// then in the station's data folder, and shown by the desktop's viewer (xdg-open). Where no page is installed
// the station says so once a run through the note hook and goes on.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::win {

// The page of the topic in the first folder that holds one ("<folder>/help/<topic>.html", found without regard
// to case); empty when none does.
std::string FindHelpPage(int topic, const std::vector<std::string>& folders);
// The page of the topic beside the program or else in data_folder (may be empty); empty when neither holds one.
std::string InstalledHelpPage(int topic, std::string_view data_folder);

// Shows the topic's page, looked for beside the program and then in data_folder (may be empty). false when
// there is no page or the viewer could not be started; each of the two is told to the note hook once a run.
bool OpenHelpTopic(int topic, std::string_view data_folder);

void SetHelpNoteHook(std::function<void(const std::string& note)> hook);

// Shows a document of the station with the desktop's viewer: the file utf8_name (a name of the system's own
// text, whatever the ANSI code page can spell) in the folder. false when it is not there or the viewer could
// not be started.
bool OpenDesktopDocument(std::string_view folder, std::string_view utf8_name);
// Where OpenDesktopDocument sends the system path in place of the viewer (tests); empty: the viewer.
void SetDesktopViewerHook(std::function<void(const std::string& system_path)> hook);

}  // namespace platform::win
