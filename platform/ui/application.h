#pragma once
// Starting the window layer: the backend (Qt widgets, or headless for tests and tools), the user-interface
// thread, the application's main window and the desktop.

#include <memory>

#include "platform/ui/geometry.h"

namespace platform::ui {

class Backend;
class Dialog;

enum class BackendKind { Headless, Qt };

// Starts the layer on the calling thread, which becomes the user-interface thread, on the backend given; false
// when there is none. The Qt backend lives in a library of its own (platform_ui_qt, the only one that links
// Qt), which starts it with InitializeQtUi (platform/ui/qt_backend.h).
bool InitializeUi(BackendKind kind, std::unique_ptr<Backend> backend);
// The headless backend, for tests and tools; false for any other kind.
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
