#pragma once
// Starting the window layer: the backend (Qt widgets, or headless for tests and tools), the user-interface
// thread, the application's main window and the desktop.

#include "platform/ui/geometry.h"

namespace platform::ui {

class Dialog;

enum class BackendKind { Headless, Qt };

// Starts the layer on the calling thread, which becomes the user-interface thread. For Qt, argc and argv must
// live as long as the layer. False when the backend cannot start (no display for Qt).
bool InitializeUi(BackendKind kind, int& argc, char** argv);
bool InitializeUi(BackendKind kind);
void ShutdownUi();
BackendKind CurrentBackendKind();

// The application's main window (null when none): message boxes and captions of waiting callers use it.
void SetMainWindow(Dialog* window);
Dialog* MainWindow();

// The desktop's work area in screen pixels.
Rect DesktopRect();
// A remembered window frame fitted onto the work area of the screen that holds the most of it: moved onto it
// and, for a window the user may size, made no larger than it. A saved place from another resolution or scale
// so comes back where it can be seen.
Rect FitOnScreen(const Rect& frame, bool resizable);

}  // namespace platform::ui
