#include "reader/search/search_host.h"

#include "core/util/service_slot.h"
#include "reader/reading/display_filter.h"

namespace reader {

namespace {

// Without a main window: no area shown, no list, the filter off.
class NoReader final : public SearchHost
{
public:
    platform::ui::Dialog* Window() override { return nullptr; }
    void FocusMainWindow() override {}
    int CurrentAreaIndex() override { return -1; }
    int MailRowCount() override { return 0; }
    int HeaderNumberOfRow(int) override { return -1; }
    std::vector<int> SelectedMailRows() override { return {}; }
    int CurrentMailRow() override { return -1; }
    void SetSelectedMailRows(const std::vector<int>&, int) override {}
    void SetTopMailRow(int) override {}
    void ShowSelectedMail() override {}
    void SetTopTextLine(int) override {}
    bool OpenArea(int) override { return false; }
    std::string ShownSender() override { return {}; }
    std::string ShownRecipient() override { return {}; }
    std::string ShownSubject() override { return {}; }
    DisplayFilter Filter() override { return m_filter; }
    void SetFilter(const DisplayFilter& filter) override { m_filter = filter; }

private:
    DisplayFilter m_filter = DisplayFilter::Off();
};

constinit core::ServiceSlot<SearchHost, NoReader> g_slot;

}  // namespace

SearchHost& Host()
{
    return g_slot.Get();
}

void SetSearchHost(SearchHost* host)
{
    g_slot.Set(host);
}

}  // namespace reader
