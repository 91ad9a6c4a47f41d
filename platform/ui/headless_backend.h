#pragma once
// The backend without windows: dialogs keep their state only, boxes answer their default button, common
// dialogs and menus are cancelled unless a test queued an answer, timers run only when fired.

#include <memory>

#include "platform/ui/backend.h"

namespace platform::ui {

std::unique_ptr<Backend> MakeHeadlessBackend();

}  // namespace platform::ui
