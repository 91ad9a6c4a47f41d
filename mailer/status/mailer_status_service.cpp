#include "mailer/status/mailer_status_service.h"

#include <chrono>
#include <mutex>

#include "core/logs/job_log.h"
#include "core/util/service_slot.h"
#include "mailproc/scanner/scan_worker.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_thread.h"

namespace mailer {

namespace {

// No mailer window and no outgoing mailer are built into this program yet. The note goes to the mailer log
// only: the mailer window's log list is what is missing. A rescan runs the outbound scan on its own thread.
class NotBuiltMailerStatus final : public MailerStatusService
{
public:
    void Create(platform::ui::Dialog*) override { Note(); }
    platform::ui::Dialog* Window() override { return nullptr; }
    void RefreshStatus() override {}
    void AddListLine(const std::string&) override {}
    void RescanQueue() override { (void)mailproc::StartOutboundScan(); }
    void RebuildQueue() override {}
    void UpdateEventButtons() override {}
    // The exit path saves the window before it closes the message base: a scan still running ends first, and a
    // box it shows meanwhile is answered here.
    void SaveWindowPos() override
    {
        while (!mailproc::WaitForOutboundScan(std::chrono::milliseconds(50)))
            platform::ui::ProcessUiEvents();
    }
    void Localize() override {}
    void UpdateIndicators(bool) override {}
    void ToggleWindow() override { Note(); }
    void PressButton(int) override { Note(); }
    void SetQueueSelection(const std::vector<int>&) override {}
    void StartMailer() override { Note(); }
    bool MailerBusy() override { return false; }

private:
    void Note() { core::NoteNotBuilt(m_noted, core::kMailerLog, "Mailer status window and outgoing mailer"); }
    std::once_flag m_noted;
};

constinit core::ServiceSlot<MailerStatusService, NotBuiltMailerStatus> g_slot;

}  // namespace

MailerStatusService& MailerStatus()
{
    return g_slot.Get();
}

void SetMailerStatusService(MailerStatusService* service)
{
    g_slot.Set(service);
}

void EnableWindowToolTips(platform::ui::Dialog* window, bool on)
{
    if (window)
        window->EnableToolTips(on);
}

}  // namespace mailer
