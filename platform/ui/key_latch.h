#pragma once
// Escape pressed in one of the program's windows, latched until a worker asks (a running script tests for
// Shift+Escape between its waits). The desktop gives no key state of other programs, so only our windows count.

namespace platform::ui {

struct KeyEvent;

// Called by the dialogs for every key press they get.
void NoteKeyPress(const KeyEvent& event);
// True when Escape was pressed since the previous call; shift tells whether Shift was held with it. The latch is
// cleared.
bool TakeEscapePress(bool* shift = nullptr);

}  // namespace platform::ui
