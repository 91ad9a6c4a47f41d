#include "reader/search/search_windows.h"

#include "core/logs/job_log.h"
#include "reader/search/ext_search_dlg.h"

namespace reader {

bool SearchWindows::Offers(SearchPart part)
{
    return part == SearchPart::ExtendedSearch && m_extended.HasWindow();
}

void SearchWindows::ShowSimpleSearch(bool)
{
    core::NoteNotBuilt(m_simple, core::kEventsLog, "Simple search");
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

bool SearchWindows::RunDisplayFilter()
{
    core::NoteNotBuilt(m_filter, core::kEventsLog, "Display filter");
    return false;
}

}  // namespace reader
