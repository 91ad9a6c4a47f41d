#include "app/subject_share_commands.h"

#include "platform/ui/dialog.h"

namespace app {

std::optional<int> SubjectSharePercent(int command_id)
{
    for (const SubjectShareCommand& c : kSubjectShareCommands)
        if (c.command_id == command_id)
            return c.percent;
    return std::nullopt;
}

bool OnSubjectShareCommand(int command_id, platform::ui::Dialog& main_window,
                           const std::function<void(int percent)>& set_share)
{
    const std::optional<int> percent = SubjectSharePercent(command_id);
    if (!percent)
        return false;
    for (const SubjectShareCommand& c : kSubjectShareCommands)
        main_window.CheckMenuItem(c.command_id, false);
    main_window.CheckMenuItem(command_id, true);
    set_share(*percent);
    main_window.Invalidate();
    return true;
}

}  // namespace app
