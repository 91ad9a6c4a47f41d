#pragma once
// The reader's searching as its commands reach it: the simple search window, the extended search window with
// its results, and the reader display filter dialog. Until they are built, the stand-in of this room shows
// nothing, notes so once a run in the events log, and their commands are greyed.

namespace reader {

enum class SearchPart {
    SimpleSearch,    // CSimpleSearchDlg, modeless, created on first use
    ExtendedSearch,  // CExtSearchDlg, the window for the whole run
    DisplayFilter,   // the display filter dialog
};

class SearchService
{
public:
    virtual ~SearchService() = default;
    // The part is built: its commands are enabled.
    virtual bool Offers(SearchPart part) = 0;
    // Shows the simple search window (created when it has none, else focused); by_key: opened by its key.
    virtual void ShowSimpleSearch(bool by_key) = 0;
    // Shows the extended search window when hidden, hides it when shown.
    virtual void ToggleExtendedSearch() = 0;
    // CExtSearchDlg::ShowNextResult, when the window exists.
    virtual void ShowNextResult() = 0;
    // Runs the display filter dialog; true when its record changed (the area is then reloaded).
    virtual bool RunDisplayFilter() = 0;
};

// The service of the run; nullptr puts the stand-in back.
SearchService& Search();
void SetSearchService(SearchService* service);

}  // namespace reader
