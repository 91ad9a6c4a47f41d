#pragma once
// What the main window offers the script commands: its own windows (the extended search, the tosser window, the
// floating toolbar), its status text and the reader's and search's commands by their script words. The main
// window binds its port at start-up; until then those commands note that their part is not available and go on.

#include <string>

#include "mailproc/scripts/script_host.h"

namespace platform::ui {
class Dialog;
}

namespace mailproc {

class ScriptWindowPort
{
public:
    virtual ~ScriptWindowPort() = default;
    // The window of the name (null when the main window has none of it).
    virtual platform::ui::Dialog* Window(ScriptWindow window) = 0;
    // The extended search window shown (its area list filled) or hidden; false when there is none.
    virtual bool ShowSearch(bool show) = 0;
    virtual void StatusText(const std::string& text) = 0;
    // The command of the word (see ScriptHost::ReaderCommand): its result, or -1 when it has none of that word.
    virtual int ReaderCommand(const std::string& word, const std::string& argument) = 0;
    virtual void StartSearch() = 0;
    virtual bool SearchRunning() = 0;
};

// nullptr unbinds (the main window going away).
void SetScriptWindowPort(ScriptWindowPort* port);

// EXITVESK's request, counted on by the main window's timer; cleared when it has acted.
bool ScriptExitRequested();
void ClearScriptExitRequest();

}  // namespace mailproc
