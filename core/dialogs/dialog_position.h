#pragma once
// A dialog's remembered place in profile section Dialogs, under its dialog key: "%d,%d,%d,%d,%d" = window
// left, top, right, bottom in screen pixels, and 1 when it was visible.

#include <span>
#include <string>
#include <string_view>

#include "core/dialogs/control_layout.h"

namespace platform::ui {
class Dialog;
}

namespace core {

std::string FormatDialogPos(const platform::ui::Rect& window, bool visible);
// Up to five numbers as a scanner reads "%d,%d,%d,%d,%d" (it stops at the first that is missing); the count.
int ParseDialogPos(std::string_view text, int out[5]);

// Writes the place of the window (nothing for a null window).
void SaveDialogPos(std::string_view dialog_key, const platform::ui::Dialog* window);
// Records the first rectangles of the layout table (entry 0: the client area), then moves the window to its
// saved place (four numbers at least; fitted onto the screen) and shows it when the fifth number is 1.
void RestoreDialogLayout(std::string_view dialog_key, platform::ui::Dialog& window, std::span<ControlLayout> table);

}  // namespace core
