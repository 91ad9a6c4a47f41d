#pragma once
// The main window's toolbar buttons as the user sees them: each drawn as a flat face with its picture (or its
// text, while it has one), and the tooltips of the job buttons and the filter button.

namespace platform::ui {
class Dialog;
}

namespace reader {

void BindToolbarButtons(platform::ui::Dialog& window);

}  // namespace reader
