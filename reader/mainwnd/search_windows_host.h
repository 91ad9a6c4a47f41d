#pragma once
// The searches of the main window: the extended search window it keeps for the whole run (a ReaderWindow), and
// what the search windows see of the reader (SearchHost). Created with the window, it serves the search
// commands from the window's creation of its long-lived windows until the window goes.

#include <memory>

#include "reader/mainwnd/main_window_services.h"
#include "reader/search/search_host.h"

namespace reader {

class CExtSearchDlg;
class SearchWindows;

class MainSearchWindows final : public ReaderWindow, public SearchHost
{
public:
    explicit MainSearchWindows(CMainReaderDlg& window);
    ~MainSearchWindows() override;

    // ReaderWindow
    void Create(platform::ui::Dialog* owner) override;
    void SaveWindowPos() override;
    void Localize() override;
    void StopWork() override;
    platform::ui::Dialog* OwnWindow() override;
    // The window destroyed and the search services let go.
    void Detach();

    // SearchHost
    platform::ui::Dialog* Window() override;
    void FocusMainWindow() override;
    int CurrentAreaIndex() override;
    int MailRowCount() override;
    int HeaderNumberOfRow(int row) override;
    std::vector<int> SelectedMailRows() override;
    int CurrentMailRow() override;
    void SetSelectedMailRows(const std::vector<int>& rows, int caret) override;
    void SetTopMailRow(int row) override;
    void ShowSelectedMail() override;
    void SetTopTextLine(int line) override;
    bool OpenArea(int area_index) override;
    std::string ShownSender() override;
    std::string ShownRecipient() override;
    std::string ShownSubject() override;
    DisplayFilter Filter() override;
    void SetFilter(const DisplayFilter& filter) override;

private:
    CMainReaderDlg& m_window;
    std::unique_ptr<CExtSearchDlg> m_extended;
    std::unique_ptr<SearchWindows> m_service;
};

}  // namespace reader
