#include "reader/mainwnd/tosser_window.h"

#include "core/mail/reader_state.h"
#include "mailproc/jobs/job_threads_service.h"
#include "mailproc/status/tosser_status_dlg.h"
#include "platform/ui/dialog.h"

namespace reader {

TosserWindow::TosserWindow() = default;
TosserWindow::~TosserWindow() = default;

void TosserWindow::Create(platform::ui::Dialog* owner)
{
    if (m_window)
        return;
    m_window = std::make_unique<mailproc::CTosserStatusDlg>();
    m_window->start_tosser = [] { mailproc::JobThreads().StartTosser(); };
    m_window->visibility_changed = [owner](bool shown) {
        if (owner)
            owner->CheckMenuItem(kTosserWindowCommand, shown);
        if (core::SubjectListPort* port = core::GetSubjectListPort(); port && !shown)
            port->FocusMainWindow();
    };
    m_window->Create(owner);
}

platform::ui::Dialog* TosserWindow::Window()
{
    return m_window.get();
}

void TosserWindow::RefreshStatus()
{
    if (m_window)
        m_window->RefreshStatus();
}

void TosserWindow::AddLine(const std::string& text)
{
    if (m_window)
        m_window->AddLine(text);
}

void TosserWindow::SetProgress(std::int64_t position, std::optional<std::int64_t> maximum)
{
    if (!m_window)
        return;
    if (maximum)
        m_window->SetProgressTotal(position, *maximum);
    else
        m_window->SetProgress(position);
}

void TosserWindow::ToggleWindow()
{
    if (m_window)
        m_window->ShowStatusWindow(!m_window->IsWindowVisible());
}

void TosserWindow::SaveWindowPos()
{
    if (m_window)
        m_window->SaveWindowPos();
}

void TosserWindow::Localize()
{
    if (m_window)
        m_window->Localize();
}

}  // namespace reader
