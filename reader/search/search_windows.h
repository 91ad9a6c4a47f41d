#pragma once
// The searches as the reader's commands reach them (SearchService): the extended search window of the run, and
// the parts still to come through their stand-ins.

#include <mutex>

#include "reader/search/search_service.h"

namespace reader {

class CExtSearchDlg;

class SearchWindows final : public SearchService
{
public:
    explicit SearchWindows(CExtSearchDlg& extended) : m_extended(extended) {}

    bool Offers(SearchPart part) override;
    void ShowSimpleSearch(bool by_key) override;
    void ToggleExtendedSearch() override;
    void ShowNextResult() override;
    bool RunDisplayFilter() override;

private:
    CExtSearchDlg& m_extended;
    std::once_flag m_simple;
    std::once_flag m_filter;
};

}  // namespace reader
