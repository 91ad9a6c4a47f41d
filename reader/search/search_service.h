#pragma once
// The reader's searching as its commands reach it: the simple search window, the extended search window with
// its results, and the reader display filter dialog. The main window installs them (search_windows.h); without
// it the commands are greyed and do nothing.

#include <string>

namespace reader {

enum class SearchPart {
    SimpleSearch,    // CSimpleSearchDlg, modeless, created on first use
    ExtendedSearch,  // CExtSearchDlg, the window for the whole run
    DisplayFilter,   // the display filter dialog
};

// What scripts do with the extended search window.
enum class SearchOperation {
    Start,        // starts a search; the caller polls ExtendedSearchRunning
    LoadQuery,    // argument: the query file
    LoadResults,  // argument: the result file
    SaveResults,  // argument: the result file
    ShowFirstResult,
    ShowNextResult,
    ClearQuery,
    ClearResults,
    SelectAllAreas,
    DeselectAllAreas,
    SelectArea,    // argument: the first area of the list whose tag begins with it (without case) is selected
    DeselectArea,  // ... or deselected
    Show,
    Hide,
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
    // An operation of a script on the extended search window; false when the window is absent or it failed.
    virtual bool RunSearchOperation(SearchOperation operation, const std::string& argument) = 0;
    virtual bool ExtendedSearchRunning() = 0;
};

// The service of the run; nullptr: none (the commands do nothing).
SearchService& Search();
void SetSearchService(SearchService* service);

}  // namespace reader
