#pragma once
// What the search windows need of the main window: the window that owns them, its mail list (rows, their header
// numbers, the selection, scrolling), showing a mail, the shown mail's fields and the display filter in use. The main
// window implements it; until one is set the searches see an empty reader.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::ui {
class Dialog;
}

namespace reader {

struct DisplayFilter;

// The main window's command that shows and hides the extended search (its menu item carries the check mark).
inline constexpr int kExtendedSearchCommand = 32979;

class SearchHost
{
public:
    virtual ~SearchHost() = default;

    // The main window (owner of the modeless search windows); null without one.
    virtual platform::ui::Dialog* Window() = 0;
    virtual void FocusMainWindow() = 0;

    // ---- the mail list of the shown area
    virtual int CurrentAreaIndex() = 0;  // -1 without a shown area
    virtual int MailRowCount() = 0;
    virtual int HeaderNumberOfRow(int row) = 0;  // -1 for a row out of range
    virtual std::vector<int> SelectedMailRows() = 0;
    virtual int CurrentMailRow() = 0;  // the caret's row, -1 without one
    // These rows selected instead of the selection there was, the caret on the row given (-1: where it was).
    virtual void SetSelectedMailRows(const std::vector<int>& rows, int caret) = 0;
    virtual void SetTopMailRow(int row) = 0;
    // The selected mail shown in the text window.
    virtual void ShowSelectedMail() = 0;
    // The text window scrolled so that this line of the shown text is its top line.
    virtual void SetTopTextLine(int line) = 0;
    // The area made current and filled (a failure's message shown by the reader): true when shown.
    virtual bool OpenArea(int area_index) = 0;

    // ---- the display filter
    // The shown mail's sender, recipient and subject as the header fields show them (ANSI).
    virtual std::string ShownSender() = 0;
    virtual std::string ShownRecipient() = 0;
    virtual std::string ShownSubject() = 0;
    // The filter in use, and a new one made the filter in use (the filter buttons follow it).
    virtual DisplayFilter Filter() = 0;
    virtual void SetFilter(const DisplayFilter& filter) = 0;
};

// The host of the run; null puts the empty reader back.
SearchHost& Host();
void SetSearchHost(SearchHost* host);

}  // namespace reader
