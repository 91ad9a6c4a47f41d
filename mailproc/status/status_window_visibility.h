#pragma once
// What a job status window does when the user shows or hides it: the main menu's entry of the window is checked
// while it is shown, and on hiding the focus goes back to the main window.

#include <functional>

namespace platform::ui {
class Dialog;
}

namespace mailproc {

std::function<void(bool shown)> StatusWindowVisibility(platform::ui::Dialog* owner, int menu_entry);

}  // namespace mailproc
