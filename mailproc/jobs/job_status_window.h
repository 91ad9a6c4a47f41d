#pragma once
// What the main window asks of the status window of a job (tosser, purger, nodelist compiler): a modeless
// window created once at start-up for the whole run, shown and hidden, with a log list and a status part.

#include <cstdint>
#include <optional>
#include <string>

namespace platform::ui {
class Dialog;
}

namespace mailproc {

class JobStatusWindow
{
public:
    virtual ~JobStatusWindow() = default;
    // Creates the window, hidden unless its saved place says shown.
    virtual void Create(platform::ui::Dialog* owner) = 0;
    // The window (null while there is none).
    virtual platform::ui::Dialog* Window() = 0;
    // Shows the job's shared status texts and counters.
    virtual void RefreshStatus() = 0;
    // Adds "%s  %s" (the time and the text) to the log list.
    virtual void AddLine(const std::string& text) = 0;
    // The progress bar: the range 1 to maximum when one is given, then the position.
    virtual void SetProgress(std::int64_t position, std::optional<std::int64_t> maximum) = 0;
    // Shown when hidden, hidden when shown.
    virtual void ToggleWindow() = 0;
    // Its place under its dialog key.
    virtual void SaveWindowPos() = 0;
    // Its texts in the UI language, and its saved place.
    virtual void Localize() = 0;
};

}  // namespace mailproc
