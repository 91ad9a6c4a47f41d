#include "mailproc/status/status_window_line.h"

#include <algorithm>
#include <cstdio>

#include "platform/ui/list_box.h"
#include "platform/win/clock.h"

namespace mailproc {

std::string FormatStatusWindowLine(std::string_view text, int hour, int minute, int second)
{
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", hour % 100, minute % 100, second % 100);
    return std::string(time) + "  " + std::string(text.substr(0, text.find('\n')));
}

void AddStatusWindowLine(platform::ui::Dialog& window, int list_id, std::string_view text)
{
    const platform::win::LocalTime now = platform::win::GetLocalTime();
    platform::ui::ListBox list(window, list_id);
    list.SetRedraw(false);
    list.AddString(FormatStatusWindowLine(text, now.hour, now.minute, now.second));
    list.SetRedraw(true);
    list.SetTopIndex(std::max(0, list.Count() - 2));
}

}  // namespace mailproc
