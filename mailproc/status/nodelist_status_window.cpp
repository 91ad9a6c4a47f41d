#include "mailproc/status/nodelist_status_window.h"

#include "mailproc/status/nodelist_status_dlg.h"
#include "mailproc/status/status_window_visibility.h"

namespace mailproc {

NodelistStatusWindow::NodelistStatusWindow() = default;
NodelistStatusWindow::~NodelistStatusWindow() = default;

void NodelistStatusWindow::Create(platform::ui::Dialog* owner)
{
    // One window for each main window (a new main window gets a new one).
    if (m_window && m_owner == owner)
        return;
    m_window.reset();
    m_owner = owner;
    m_window = std::make_unique<CNodelistStatusDlg>();
    m_window->visibility_changed = StatusWindowVisibility(owner, CNodelistStatusDlg::kMenuEntry);
    m_window->Create(owner);
}

platform::ui::Dialog* NodelistStatusWindow::Window()
{
    return m_window.get();
}

void NodelistStatusWindow::AddLine(const std::string& text)
{
    if (m_window)
        m_window->AddLine(text);
}

void NodelistStatusWindow::ToggleWindow()
{
    if (m_window)
        m_window->ShowStatusWindow(!m_window->IsWindowVisible());
}

void NodelistStatusWindow::SaveWindowPos()
{
    if (m_window)
        m_window->SaveWindowPos();
}

void NodelistStatusWindow::Localize()
{
    if (m_window)
        m_window->Localize();
}

}  // namespace mailproc
