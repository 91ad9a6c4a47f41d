#pragma once
// The main window's right-click handler: a press in the subject list, the mail text, the band of header fields
// or the status-letter list opens its context menu; one on the area caption or the mail counter runs the area
// setup at once; a press on a toolbar button is left to the button's own right-click entry, any other is
// declined.

namespace platform::ui {
class Dialog;
struct MouseEvent;
}  // namespace platform::ui

namespace reader {

class MainWindowCommands;

// The area setup that a right click on the area fields runs.
inline constexpr int kAreaSetupCommand = 32797;

// 1 when the press was handled here, 0 when the window's ordinary processing is to take it.
int OnMainWindowRightClick(platform::ui::Dialog& window, const platform::ui::MouseEvent& press,
                           MainWindowCommands& commands);

}  // namespace reader
