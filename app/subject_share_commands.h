#pragma once
// The ten menu commands that set the share of the main window's height given to the subject list (10 to 100
// percent), handled by the application for the main window.

#include <functional>
#include <optional>

namespace platform::ui {
class Dialog;
}

namespace app {

struct SubjectShareCommand
{
    int command_id;
    int percent;
};
constexpr SubjectShareCommand kSubjectShareCommands[] = {
    {32777, 10}, {32779, 20}, {32780, 30}, {32781, 40}, {32782, 50},
    {32783, 60}, {32784, 70}, {32785, 80}, {32786, 90}, {32787, 100},
};

// The share a command sets; none for any other command.
std::optional<int> SubjectSharePercent(int command_id);

// For a share command: set_share gets the percentage (the main window keeps it and marks itself for a new
// layout), the check mark moves to the chosen item and the window is repainted; true. Other commands: false.
bool OnSubjectShareCommand(int command_id, platform::ui::Dialog& main_window,
                           const std::function<void(int percent)>& set_share);

}  // namespace app
