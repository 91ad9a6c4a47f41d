#include "mailer/status/mailer_status_service.h"

#include <atomic>
#include <mutex>

#include "core/logs/job_log.h"
#include "platform/ui/dialog.h"

namespace mailer {

namespace {

// No mailer window and no outgoing mailer are built into this program yet. The note goes to the mailer log
// only: the mailer window's log list is what is missing.
class NotBuiltMailerStatus final : public MailerStatusService
{
public:
    void Create(platform::ui::Dialog*) override { Note(); }
    platform::ui::Dialog* Window() override { return nullptr; }
    void RefreshStatus() override {}
    void AddListLine(const std::string&) override {}
    void RescanQueue() override { Note(); }
    void RebuildQueue() override {}
    void UpdateEventButtons() override {}
    void SaveWindowPos() override {}
    void Localize() override {}
    void UpdateIndicators(bool) override {}
    void ToggleWindow() override { Note(); }
    void PressButton(int) override { Note(); }
    void SetQueueSelection(const std::vector<int>&) override {}
    void StartMailer() override { Note(); }
    bool MailerBusy() override { return false; }

private:
    void Note()
    {
        std::call_once(m_noted, [] {
            core::WriteLog(core::kMailerLog, "Mailer status window and outgoing mailer: not available in this build");
        });
    }
    std::once_flag m_noted;
};

NotBuiltMailerStatus& StandIn()
{
    static NotBuiltMailerStatus service;
    return service;
}

std::atomic<MailerStatusService*> g_service{nullptr};

}  // namespace

MailerStatusService& MailerStatus()
{
    MailerStatusService* service = g_service.load();
    return service ? *service : StandIn();
}

void SetMailerStatusService(MailerStatusService* service)
{
    g_service = service;
}

void EnableWindowToolTips(platform::ui::Dialog* window, bool on)
{
    if (window)
        window->EnableToolTips(on);
}

}  // namespace mailer
