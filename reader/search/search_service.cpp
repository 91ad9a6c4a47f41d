#include "reader/search/search_service.h"

#include <mutex>

#include "core/logs/job_log.h"
#include "core/util/service_slot.h"

namespace reader {

namespace {

class NotBuiltSearch final : public SearchService
{
public:
    bool Offers(SearchPart) override { return false; }
    void ShowSimpleSearch(bool) override { core::NoteNotBuilt(m_simple, core::kEventsLog, "Simple search"); }
    void ToggleExtendedSearch() override { NoteExtended(); }
    void ShowNextResult() override { NoteExtended(); }
    bool RunDisplayFilter() override
    {
        core::NoteNotBuilt(m_filter, core::kEventsLog, "Display filter");
        return false;
    }

private:
    void NoteExtended() { core::NoteNotBuilt(m_extended, core::kEventsLog, "Extended search"); }

    std::once_flag m_simple;
    std::once_flag m_extended;
    std::once_flag m_filter;
};

constinit core::ServiceSlot<SearchService, NotBuiltSearch> g_slot;

}  // namespace

SearchService& Search()
{
    return g_slot.Get();
}

void SetSearchService(SearchService* service)
{
    g_slot.Set(service);
}

}  // namespace reader
