#include "core/dialogs/dialog_position.h"

#include <cstdio>

#include "core/settings/profile_settings.h"
#include "platform/ui/dialog.h"

namespace core {

std::string FormatDialogPos(const platform::ui::Rect& w, bool visible)
{
    char buf[80];
    std::snprintf(buf, sizeof buf, "%d,%d,%d,%d,%d", w.left, w.top, w.right, w.bottom, visible ? 1 : 0);
    return buf;
}

int ParseDialogPos(std::string_view text, int out[5])
{
    const std::string s(text);
    return std::max(0, std::sscanf(s.c_str(), "%d,%d,%d,%d,%d", &out[0], &out[1], &out[2], &out[3], &out[4]));
}

void SaveDialogPos(std::string_view dialog_key, const platform::ui::Dialog* window)
{
    if (!window)
        return;
    ProfileWriteString(ProfileSection::Dialogs, dialog_key,
                       FormatDialogPos(window->WindowRect(), window->IsWindowVisible()), false);
}

void RestoreDialogLayout(std::string_view dialog_key, platform::ui::Dialog& window, std::span<ControlLayout> table)
{
    if (!table.empty()) {
        table[0].first = window.ClientRect();
        for (std::size_t i = 1; i < table.size(); ++i) {
            if (table[i].id != 0 && window.HasControl(table[i].id))
                table[i].first = window.ControlRect(table[i].id);
        }
    }
    int v[5] = {};
    const int count = ParseDialogPos(ProfileGetString(ProfileSection::Dialogs, dialog_key, ""), v);
    if (count >= 4)
        window.RestoreWindowRect({v[0], v[1], v[2], v[3]});
    if (count == 5 && v[4] == 1)
        window.ShowWindow(true);
}

}  // namespace core
