#include "mailer/status/mailer_status_service.h"

#include <chrono>
#include <mutex>

#include "core/logs/job_log.h"
#include "core/util/service_slot.h"
#include "mailproc/jobs/job_threads_service.h"
#include "mailproc/scanner/scan_worker.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_thread.h"

namespace mailer {

namespace {

// No mailer window is built into this program yet. The note goes to the mailer log only: the mailer window's log
// list is what is missing. The outgoing mailer is the job threads'; a rescan runs the outbound scan on its own
// thread.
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
    void StartMailer() override { mailproc::JobThreads().StartMailer(); }
    bool MailerBusy() override { return mailproc::JobThreads().MailerBusy(); }

private:
    void Note() { core::NoteNotBuilt(m_noted, core::kMailerLog, "Mailer status window"); }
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
