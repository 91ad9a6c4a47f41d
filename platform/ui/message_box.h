#pragma once
// Message boxes with the program's style values and button ids. Callable from any thread: the box is shown
// by the user-interface thread and the caller waits for the answer. Boxes have no owner window (task-modal).

#include <string_view>

#include "platform/ui/box_style.h"

namespace platform::ui {

// Shows a box with ANSI texts (a CR LF or LF breaks a line) and returns the button pressed.
int ShowMessageBox(std::string_view text, std::string_view caption, unsigned style);

// The desktop's warning sound, from any thread (tests count them: testing::BeepCount).
void MessageBeep();

}  // namespace platform::ui
