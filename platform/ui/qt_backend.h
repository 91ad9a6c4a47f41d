#pragma once
// The backend on Qt widgets, in the one library that links Qt (platform_ui_qt); the header names no Qt type.

#include <memory>

#include "platform/ui/backend.h"

namespace platform::ui {

// Null when Qt cannot start.
std::unique_ptr<Backend> MakeQtBackend(int& argc, char** argv);

// Starts the window layer on Qt (InitializeUi with this backend); argc and argv must live as long as the layer.
// False when Qt cannot start (no display). Without arguments, the program name alone is passed.
bool InitializeQtUi(int& argc, char** argv);
bool InitializeQtUi();

}  // namespace platform::ui
