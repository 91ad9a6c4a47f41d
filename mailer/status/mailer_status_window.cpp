#include "mailer/status/mailer_status_window.h"

#include <chrono>
#include <memory>
#include <mutex>

#include "core/logs/job_log.h"
#include "core/mail/reader_state.h"
#include "core/ui_helpers/mailer_tooltips.h"
#include "mailer/queue/outbound_queue_list.h"
#include "mailer/queue/queue_lines.h"
#include "mailer/status/mailer_status_service.h"
#include "mailproc/events/event_flags.h"
#include "mailproc/events/event_log.h"
#include "mailproc/events/event_scheduler_service.h"
#include "mailproc/jobs/job_threads_service.h"
#include "mailproc/scanner/scan_worker.h"
#include "mailproc/setup/mail_processing_dialogs.h"
#include "mailproc/status/status_window_visibility.h"
#include "platform/ui/ui_thread.h"

namespace mailer {

namespace {

namespace ui = platform::ui;

// The main menu's entry of the window, checked while it is shown.
constexpr int kMenuEntry = 32977;
constexpr auto kScanPoll = std::chrono::milliseconds(50);

struct ChangeDestinationSlot
{
    std::mutex lock;
    ChangeDestinationRunner runner;
};

ChangeDestinationSlot& ChangeDestination()
{
    static ChangeDestinationSlot slot;
    return slot;
}

bool RunChangeDestination(std::string& line)
{
    ChangeDestinationSlot& slot = ChangeDestination();
    ChangeDestinationRunner runner;
    {
        std::lock_guard guard(slot.lock);
        runner = slot.runner;
    }
    return runner && runner(line);
}

// The scan runs on its worker; meanwhile the windows stay drawn and its window calls are answered.
void ScanOutboundToEnd()
{
    (void)mailproc::StartOutboundScan();
    while (!mailproc::WaitForOutboundScan(kScanPoll))
        ui::ProcessUiEvents();
}

void ShowMailAgain()
{
    core::SubjectListPort* port = core::GetSubjectListPort();
    if (!port)
        return;
    const int row = port->CurrentRow();
    if (row >= 0)
        port->SelectRowAndShowMail(row);
}

class MailerStatusWindow final : public MailerStatusService
{
public:
    void Create(ui::Dialog* owner) override
    {
        if (m_window && m_owner == owner)
            return;
        mailproc::SetEventLogSink({});
        m_window.reset();
        m_owner = owner;
        m_window = std::make_unique<CMailerStatusDlg>(StationMailerWindowPorts(owner));
        m_window->SetToolTipProvider(core::GetMailerToolTip);
        m_window->Create(owner);
        std::weak_ptr<bool> alive = m_window->Alive();
        CMailerStatusDlg* window = m_window.get();
        mailproc::SetEventLogSink([window, alive](const std::vector<std::string>& lines, int top) {
            ui::PostToUiThread([window, alive, lines, top] {
                if (const auto live = alive.lock(); live && *live)
                    window->ShowEventLines(lines, top);
            });
        });
        window->ShowEventLines(mailproc::EventLogLines(), mailproc::EventLogTopIndex());
    }
    ui::Dialog* Window() override { return m_window.get(); }
    void Destroy() override
    {
        mailproc::SetEventLogSink({});
        m_window.reset();
        m_owner = nullptr;
    }
    void RefreshStatus() override
    {
        if (m_window)
            m_window->RefreshStatus();
    }
    void AddListLine(const std::string& text) override
    {
        if (m_window)
            m_window->AddListLine(text);
    }
    // The commands run on the user-interface thread, whichever thread asks (the script runner asks on its own).
    void RescanQueue() override
    {
        RescanOnUiThread([](CMailerStatusDlg& w) { w.RescanQueue(); });
    }
    void RescanQueueForScript() override
    {
        RescanOnUiThread([](CMailerStatusDlg& w) { w.RescanQueue(true); });
    }
    void RebuildQueue() override
    {
        ui::RunOnUiThread([this] {
            if (m_window)
                m_window->RebuildQueue();
            else
                RebuildOutboundQueue(TheOutboundQueue());
        });
    }
    void UpdateEventButtons() override
    {
        if (m_window)
            m_window->UpdateEventButtons();
    }
    bool TurnEvents(bool on) override
    {
        return ui::RunOnUiThread([this, on] {
            if (!m_window)
                return false;
            if (on)
                m_window->TurnEventsOn();
            else
                m_window->TurnEventsOff();
            return true;
        });
    }
    void SaveWindowPos() override
    {
        // A scan still running ends first: the exit path closes the message base next.
        while (!mailproc::WaitForOutboundScan(kScanPoll))
            ui::ProcessUiEvents();
        if (m_window)
            m_window->SaveWindowPos();
    }
    void Localize() override
    {
        if (m_window)
            m_window->Localize();
    }
    void UpdateIndicators(bool force) override
    {
        if (m_window)
            m_window->UpdateIndicators(force);
    }
    void ToggleWindow() override
    {
        if (m_window)
            m_window->ShowStatusWindow(!m_window->IsWindowVisible());
    }
    void ShowQueueView(bool queue) override
    {
        if (!m_window)
            return;
        m_window->ShowQueueView(queue);
        m_window->ShowStatusWindow(true);
    }
    void PressButton(int command) override
    {
        if (m_window)
            m_window->SendCommand(command);
    }
    void SetQueueSelection(const std::vector<int>& indexes) override
    {
        if (m_window)
            m_window->SetQueueSelection(indexes);
        else
            TheOutboundQueue().SetSelection(indexes);
    }
    void StartMailer() override { mailproc::JobThreads().StartMailer(); }
    void CallQueue() override
    {
        ui::RunOnUiThread([this] {
            if (m_window)
                m_window->CallQueue();
            else
                StartMailer();
        });
    }
    bool MailerBusy() override { return mailproc::JobThreads().MailerBusy() || (m_window && m_window->InSession()); }

private:
    // Without a window the outbound scan runs alone.
    template <class F> void RescanOnUiThread(F&& f)
    {
        ui::RunOnUiThread([&] {
            if (m_window)
                f(*m_window);
            else
                ScanOutboundToEnd();
        });
    }

    ui::Dialog* m_owner = nullptr;
    std::unique_ptr<CMailerStatusDlg> m_window;
};

}  // namespace

void SetChangeDestinationRunner(ChangeDestinationRunner runner)
{
    ChangeDestinationSlot& slot = ChangeDestination();
    std::lock_guard guard(slot.lock);
    slot.runner = std::move(runner);
}

MailerWindowPorts StationMailerWindowPorts(ui::Dialog* owner)
{
    MailerWindowPorts p;
    p.mailer_busy = [] { return mailproc::JobThreads().MailerBusy(); };
    p.event_running = [] { return mailproc::EventScheduler().EventRunning(); };
    p.start_mailer = [] { mailproc::JobThreads().StartMailer(); };
    p.scan_outbound = ScanOutboundToEnd;
    p.events_enabled = [] { return mailproc::EventManagerFlags().enabled != 0; };
    p.set_events_enabled = [](bool on) { mailproc::EventManagerFlags().enabled = on ? 1 : 0; };
    p.report_event_status = [] { mailproc::ReportEventStatus(); };
    p.event_log_line = [](std::string_view line) { (void)mailproc::LogEventLine(line); };
    p.events_setup = [] { (void)mailproc::MailProcessingDialogs().Run(mailproc::kEventManager); };
    p.change_destination = RunChangeDestination;
    p.show_mail_again = ShowMailAgain;
    p.visibility_changed = mailproc::StatusWindowVisibility(owner, kMenuEntry);
    return p;
}

void InstallMailerStatusWindow()
{
    // It lives to the end of the process, as the window does: workers may still call it at shut-down.
    static auto* const window = new MailerStatusWindow();
    SetMailerStatusService(window);
}

}  // namespace mailer
