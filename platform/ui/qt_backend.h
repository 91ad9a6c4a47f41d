#pragma once
// The backend on Qt widgets. Created only by InitializeUi; the header names no Qt type.

#include <memory>

#include "platform/ui/backend.h"

namespace platform::ui {

// Null when Qt cannot start.
std::unique_ptr<Backend> MakeQtBackend(int& argc, char** argv);

}  // namespace platform::ui
