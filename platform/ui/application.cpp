#include "platform/ui/application.h"

#include <atomic>

#include "platform/ui/backend.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/ui_thread.h"
#include "platform/ui/window_placement.h"

namespace platform::ui {

namespace {

// Never destroyed at exit: a toolkit torn down by static destructors may crash. ShutdownUi frees it.
Backend*& Installed()
{
    static Backend* backend = nullptr;
    return backend;
}

BackendKind g_kind = BackendKind::Headless;
std::atomic<Dialog*> g_main_window{nullptr};

}  // namespace

Backend& CurrentBackend()
{
    Backend*& backend = Installed();
    if (!backend)
        backend = MakeHeadlessBackend().release();
    return *backend;
}

void InstallBackend(std::unique_ptr<Backend> backend)
{
    delete Installed();
    Installed() = backend.release();
}

bool InitializeUi(BackendKind kind, std::unique_ptr<Backend> backend)
{
    if (!backend)
        return false;
    SetUiThread();
    InstallBackend(std::move(backend));
    g_kind = kind;
    return true;
}

bool InitializeUi(BackendKind kind)
{
    return kind == BackendKind::Headless && InitializeUi(kind, MakeHeadlessBackend());
}

void ShutdownUi()
{
    SetWakeHook(nullptr);
    InstallBackend(nullptr);
    g_kind = BackendKind::Headless;
}

BackendKind CurrentBackendKind()
{
    return g_kind;
}

void SetMainWindow(Dialog* window)
{
    g_main_window = window;
}
Dialog* MainWindow()
{
    return g_main_window;
}

Rect DesktopRect()
{
    return RunOnUiThread([] { return CurrentBackend().Desktop(); });
}

Rect FitOnScreen(const Rect& frame, bool resizable)
{
    const Rect work = RunOnUiThread([&] { return CurrentBackend().WorkAreaOf(frame); });
    return FitOnWorkArea(frame, work, resizable);
}

}  // namespace platform::ui
