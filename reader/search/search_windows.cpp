#include "reader/search/search_windows.h"

#include <array>

#include "platform/ui/box_style.h"
#include "reader/reading/display_filter.h"
#include "reader/search/ext_search_dlg.h"
#include "reader/search/filter_cfg_dlg.h"
#include "reader/search/search_host.h"
#include "reader/search/simple_search_dlg.h"

namespace reader {

namespace {

std::array<std::uint8_t, DisplayFilter::kSize> BytesOf(const DisplayFilter& filter)
{
    std::array<std::uint8_t, DisplayFilter::kSize> bytes{};
    (void)filter.Write(bytes);
    return bytes;
}

}  // namespace

SearchWindows::SearchWindows(CExtSearchDlg& extended) : m_extended(extended) {}

SearchWindows::~SearchWindows()
{
    CloseSimpleSearch();
}

bool SearchWindows::Offers(SearchPart part)
{
    return part != SearchPart::ExtendedSearch || m_extended.HasWindow();
}

void SearchWindows::ShowSimpleSearch(bool by_key)
{
    if (by_key)
        RequestSearchAgain();
    if (m_simple && m_simple->HasWindow()) {
        m_simple->ShowWindow(true);
        m_simple->SetFocus(CSimpleSearchDlg::kPattern);
        return;
    }
    m_simple = std::make_unique<CSimpleSearchDlg>([this](const std::string& pattern) {
        if (!m_extended.HasWindow())
            return;
        m_extended.SetPattern(pattern);
        m_extended.ShowSearch(true);
    });
    if (m_simple->Create(Host().Window()))
        m_simple->ShowWindow(true);
}

void SearchWindows::CloseSimpleSearch()
{
    if (m_simple && m_simple->HasWindow())
        m_simple->DestroyWindow();
}

void SearchWindows::ToggleExtendedSearch()
{
    if (m_extended.HasWindow())
        m_extended.Toggle();
}

void SearchWindows::ShowNextResult()
{
    if (m_extended.HasWindow())
        m_extended.ShowNextResult();
}

bool SearchWindows::ExtendedSearchRunning()
{
    return m_extended.Searching();
}

bool SearchWindows::RunSearchOperation(SearchOperation operation, const std::string& argument)
{
    if (!m_extended.HasWindow())
        return false;
    CExtSearchDlg& s = m_extended;
    switch (operation) {
    case SearchOperation::Start: return s.StartSearch();
    case SearchOperation::LoadQuery: return s.LoadQuery(argument);
    case SearchOperation::LoadResults: return s.LoadResults(argument);
    case SearchOperation::SaveResults: return s.SaveResults(argument);
    case SearchOperation::ShowFirstResult: s.ShowFirstResult(); return true;
    case SearchOperation::ShowNextResult: s.ShowNextResult(); return true;
    case SearchOperation::ClearQuery: s.ClearQuery(); return true;
    case SearchOperation::ClearResults: s.ClearResults(); return true;
    case SearchOperation::SelectAllAreas: s.SelectAllAreas(); return true;
    case SearchOperation::DeselectAllAreas: s.DeselectAllAreas(); return true;
    case SearchOperation::SelectArea: return s.SelectAreaByPrefix(argument, true);
    case SearchOperation::DeselectArea: return s.SelectAreaByPrefix(argument, false);
    case SearchOperation::Show: s.ShowSearch(true); return true;
    case SearchOperation::Hide: s.ShowSearch(false); return true;
    }
    return false;
}

bool SearchWindows::RunDisplayFilter()
{
    const auto before = BytesOf(Host().Filter());
    CFilterCfgDlg dialog;
    if (dialog.DoModal() != platform::ui::kIdOk)
        return false;
    return BytesOf(Host().Filter()) != before;
}

}  // namespace reader
