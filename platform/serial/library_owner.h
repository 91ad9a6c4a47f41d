#pragma once
// What the serial-line library is told once at start-up: the main window that owns it (SetOwnerWindow) and where
// its notes go (the station's mailer log). Until a log is set, notes are dropped.

#include <functional>
#include <string_view>

namespace platform::ui {
class Dialog;
}

namespace platform::serial {

// `SetOwnerWindow`: the main window's handle, once at start.
void SetOwnerWindow(platform::ui::Dialog* window);
platform::ui::Dialog* OwnerWindow();

// Where the library's notes go; an empty function drops them.
void SetLibraryLog(std::function<void(std::string_view)> log);
void LibraryLog(std::string_view text);

}  // namespace platform::serial
