#include "platform/ui/work_window.h"

#include <mutex>

#include "platform/ui/backend.h"
#include "platform/ui/dialog.h"
#include "platform/ui/scripts.h"
#include "platform/ui/ui_thread.h"

namespace platform::ui {

namespace {

WorkWindow* g_current = nullptr;
std::mutex g_lock;
std::function<void()> g_input_pump;

}  // namespace

WorkWindow::WorkWindow(Dialog& window) : m_window(window), m_outer(g_current)
{
    g_current = this;
    if (WindowPeer* peer = m_window.Peer())
        peer->BlockOtherWindows(true);
}

WorkWindow::~WorkWindow()
{
    if (WindowPeer* peer = m_window.Peer())
        peer->BlockOtherWindows(false);
    g_current = m_outer;
}

void PumpWork()
{
    if (!g_current) {
        ProcessUiEvents();
        return;
    }
    Dialog& window = g_current->Window();
    (void)ProcessPendingCalls();
    scripts::RunWorkScript(window);
    std::function<void()> pump;
    {
        std::lock_guard lock(g_lock);
        pump = g_input_pump;
    }
    if (pump)
        pump();
}

void SetInputPump(std::function<void()> pump)
{
    std::lock_guard lock(g_lock);
    g_input_pump = std::move(pump);
}

}  // namespace platform::ui
