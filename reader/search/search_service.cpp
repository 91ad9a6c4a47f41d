#include "reader/search/search_service.h"

#include "core/util/service_slot.h"

namespace reader {

namespace {

// Before the main window has made its search windows (and after they are gone) there is nothing to search in:
// the commands are greyed and do nothing.
class NoSearchWindows final : public SearchService
{
public:
    bool Offers(SearchPart) override { return false; }
    void ShowSimpleSearch(bool) override {}
    void ToggleExtendedSearch() override {}
    void ShowNextResult() override {}
    bool RunDisplayFilter() override { return false; }
    bool RunSearchOperation(SearchOperation, const std::string&) override { return false; }
    bool ExtendedSearchRunning() override { return false; }
};

constinit core::ServiceSlot<SearchService, NoSearchWindows> g_slot;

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
