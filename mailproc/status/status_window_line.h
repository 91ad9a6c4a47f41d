#pragma once
// The log list of the job status windows (tosser, purge, nodelist): each line behind the local time and two
// blanks, cut at its first LF, the last two lines kept in view.

#include <string>
#include <string_view>

namespace platform::ui {
class Dialog;
}

namespace mailproc {

// "%s  %s": the time as hours:minutes:seconds and the text up to its first LF.
std::string FormatStatusWindowLine(std::string_view text, int hour, int minute, int second);
// Appends the line of the text at the current local time to the list box, redrawing it once.
void AddStatusWindowLine(platform::ui::Dialog& window, int list_id, std::string_view text);

}  // namespace mailproc
