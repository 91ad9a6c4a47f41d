#include "mailer/status/mailer_status_service.h"

#include <chrono>

#include "core/util/service_slot.h"
#include "mailer/queue/outbound_queue_list.h"
#include "mailer/queue/queue_lines.h"
#include "mailproc/jobs/job_threads_service.h"
#include "mailproc/scanner/scan_worker.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_thread.h"

namespace mailer {

namespace {

// A program without the mailer window: the outgoing mailer is the job threads', the queue the one of the run, and
// a rescan runs the outbound scan on its own thread.
class WindowlessMailerStatus final : public MailerStatusService
{
public:
    void Create(platform::ui::Dialog*) override {}
    platform::ui::Dialog* Window() override { return nullptr; }
    void RefreshStatus() override {}
    void AddListLine(const std::string&) override {}
    void RescanQueue() override { (void)mailproc::StartOutboundScan(); }
    void RebuildQueue() override { RebuildOutboundQueue(TheOutboundQueue()); }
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
    void ToggleWindow() override {}
    void PressButton(int) override {}
    void SetQueueSelection(const std::vector<int>& indexes) override { TheOutboundQueue().SetSelection(indexes); }
    void StartMailer() override { mailproc::JobThreads().StartMailer(); }
    bool MailerBusy() override { return mailproc::JobThreads().MailerBusy(); }
};

constinit core::ServiceSlot<MailerStatusService, WindowlessMailerStatus> g_slot;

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
