#include "reader/mainwnd/search_windows_host.h"

#include "core/dialogs/dialog_position.h"
#include "core/mail/reader_state.h"
#include "platform/ui/list_box.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "reader/mainwnd/reader_layout.h"
#include "reader/search/ext_search_dlg.h"
#include "reader/search/search_windows.h"

namespace reader {

namespace ui = platform::ui;

MainSearchWindows::MainSearchWindows(CMainReaderDlg& window)
    : m_window(window), m_extended(std::make_unique<CExtSearchDlg>())
{
}

MainSearchWindows::~MainSearchWindows()
{
    Detach();
}

void MainSearchWindows::Create(ui::Dialog* owner)
{
    SetSearchHost(this);
    (void)m_extended->Create(owner);
    m_service = std::make_unique<SearchWindows>(*m_extended);
    SetSearchService(m_service.get());
}

void MainSearchWindows::SaveWindowPos()
{
    if (m_extended->HasWindow())
        core::SaveDialogPos(CExtSearchDlg::kDialogKey, m_extended.get());
}

void MainSearchWindows::Localize()
{
    if (m_extended->HasWindow())
        m_extended->Localize();
}

void MainSearchWindows::StopWork()
{
    (void)m_extended->StopAndWait(CExtSearchDlg::kStopWaitMs);
}

ui::Dialog* MainSearchWindows::OwnWindow()
{
    return m_extended->HasWindow() ? m_extended.get() : nullptr;
}

void MainSearchWindows::Detach()
{
    if (m_service) {
        m_service->CloseSimpleSearch();
        SetSearchService(nullptr);
        m_service.reset();
    }
    if (m_extended->HasWindow())
        m_extended->DestroyWindow();
    if (&Host() == this)
        SetSearchHost(nullptr);
}

ui::Dialog* MainSearchWindows::Window()
{
    return &m_window;
}

void MainSearchWindows::FocusMainWindow()
{
    m_window.FocusMainWindow();
}

int MainSearchWindows::CurrentAreaIndex()
{
    return core::CurrentArea().area_index;
}

int MainSearchWindows::MailRowCount()
{
    return m_window.RowCount();
}

int MainSearchWindows::HeaderNumberOfRow(int row)
{
    if (row < 0 || row >= m_window.RowCount())
        return -1;
    return m_window.Reader().HeaderNumberOfRow(row);
}

std::vector<int> MainSearchWindows::SelectedMailRows()
{
    return m_window.Reader().SelectedRows();
}

int MainSearchWindows::CurrentMailRow()
{
    return m_window.Reader().CurrentRow();
}

void MainSearchWindows::SetSelectedMailRows(const std::vector<int>& rows, int caret)
{
    if (caret >= 0)
        m_window.Reader().SelectRow(caret, false);
    m_window.SetSelectedRows(rows);
}

void MainSearchWindows::SetTopMailRow(int row)
{
    ui::ListBox(m_window, ctl::kSubjectList).SetTopIndex(row);
}

void MainSearchWindows::ShowSelectedMail()
{
    m_window.Reader().ShowSelectedNow();
}

void MainSearchWindows::SetTopTextLine(int line)
{
    ui::ListBox(m_window, ctl::kTextList).SetTopIndex(line);
}

bool MainSearchWindows::OpenArea(int area_index)
{
    m_window.SelectAreaByIndex(area_index);
    return core::CurrentArea().area_index == area_index;
}

std::string MainSearchWindows::ShownSender()
{
    return m_window.Fields().sender;
}

std::string MainSearchWindows::ShownRecipient()
{
    return m_window.Fields().recipient;
}

std::string MainSearchWindows::ShownSubject()
{
    return m_window.Fields().subject;
}

DisplayFilter MainSearchWindows::Filter()
{
    return m_window.ActiveFilter();
}

void MainSearchWindows::SetFilter(const DisplayFilter& filter)
{
    m_window.Reader().SetActiveFilter(filter);
    m_window.SetCheck(ctl::kFilter, filter.Active() ? 1 : 0);
    m_window.Invalidate(ctl::kFilter);
}

}  // namespace reader
