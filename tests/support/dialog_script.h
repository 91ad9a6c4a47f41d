#pragma once
// What the dialog tests do over and over: run a dialog with a script in place of the user, read a list's items,
// select an item as a click would. Headless: no Qt is linked.

#include <functional>
#include <string>
#include <vector>

namespace platform::ui {
class Dialog;
}

namespace testsupport {

// Queues the script for the dialog's key and runs the dialog modally; its result.
int RunScripted(platform::ui::Dialog& dialog, std::function<void(platform::ui::Dialog&)> script);
std::vector<std::string> ListItems(platform::ui::Dialog& dialog, int list_id);
// Sets the selection and sends the selection change.
void SelectItem(platform::ui::Dialog& dialog, int list_id, int index);

}  // namespace testsupport
