#pragma once
// The searches as the reader's commands reach them (SearchService): the extended search window of the run, the
// simple search window made on demand, and the display filter dialog.

#include <memory>

#include "reader/search/search_service.h"

namespace reader {

class CExtSearchDlg;
class CSimpleSearchDlg;

class SearchWindows final : public SearchService
{
public:
    explicit SearchWindows(CExtSearchDlg& extended);
    ~SearchWindows() override;

    bool Offers(SearchPart part) override;
    // by_key: "search again", the new window runs Find Next at once.
    void ShowSimpleSearch(bool by_key) override;
    void ToggleExtendedSearch() override;
    void ShowNextResult() override;
    bool RunDisplayFilter() override;
    bool RunSearchOperation(SearchOperation operation, const std::string& argument) override;
    bool ExtendedSearchRunning() override;

    CSimpleSearchDlg* SimpleSearch() { return m_simple.get(); }
    // The simple search window destroyed, when there is one.
    void CloseSimpleSearch();

private:
    CExtSearchDlg& m_extended;
    std::unique_ptr<CSimpleSearchDlg> m_simple;
};

}  // namespace reader
