#pragma once
// What the preference dialogs change in the main window of the run, when one is up: the lists' item heights,
// colours and fonts, the layout, the two-state buttons, the subject list's mode and the tooltips.

namespace reader {

// Item heights from the line distances, the list colours (and with fonts, the reader's fonts for the stored
// `ViewOem`); the window is laid out again and repainted.
void RefreshMainWindowDisplay(bool fonts);
// After the reader options: the three two-state buttons, then the subject list in the chosen mode.
void RefreshMainWindowSwitches();
// The tooltips of the main window and the mailer window on or off.
void EnableMainWindowToolTips(bool on);

}  // namespace reader
