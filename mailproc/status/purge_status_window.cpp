#include "mailproc/status/purge_status_window.h"

#include "mailproc/status/purge_status_dlg.h"
#include "mailproc/status/status_window_visibility.h"

namespace mailproc {

PurgeStatusWindow::PurgeStatusWindow() = default;
PurgeStatusWindow::~PurgeStatusWindow() = default;

void PurgeStatusWindow::Create(platform::ui::Dialog* owner)
{
    // One window for each main window (a new main window gets a new one).
    if (m_window && m_owner == owner)
        return;
    m_window.reset();
    m_owner = owner;
    m_window = std::make_unique<CPurgeStatusDlg>();
    m_window->visibility_changed = StatusWindowVisibility(owner, CPurgeStatusDlg::kMenuEntry);
    m_window->Create(owner);
}

platform::ui::Dialog* PurgeStatusWindow::Window()
{
    return m_window.get();
}

void PurgeStatusWindow::RefreshStatus()
{
    if (m_window)
        m_window->RefreshStatus();
}

void PurgeStatusWindow::AddLine(const std::string& text)
{
    if (m_window)
        m_window->AddLine(text);
}

void PurgeStatusWindow::ToggleWindow()
{
    if (m_window)
        m_window->ShowStatusWindow(!m_window->IsWindowVisible());
}

void PurgeStatusWindow::SaveWindowPos()
{
    if (m_window)
        m_window->SaveWindowPos();
}

void PurgeStatusWindow::Localize()
{
    if (m_window)
        m_window->Localize();
}

}  // namespace mailproc
