#include "mailproc/scripts/script_station_host.h"

#include <atomic>
#include <map>
#include <mutex>

#include "core/catalog/show_message.h"
#include "core/dialogs/notices.h"
#include "core/lang/ui_language.h"
#include "core/lines/dial_break.h"
#include "core/logs/job_log.h"
#include "core/msgbase/area_database.h"
#include "core/sound/sound_events.h"
#include "mailer/status/mailer_status_service.h"
#include "mailproc/events/event_flags.h"
#include "mailproc/events/event_scheduler_service.h"
#include "mailproc/inbound/inbound_processor.h"
#include "mailproc/inbound/nodediff_pending.h"
#include "mailproc/jobs/job_threads_service.h"
#include "mailproc/jobs/nodelist_compiler_service.h"
#include "mailproc/scripts/script_window_port.h"
#include "platform/ui/box_style.h"
#include "platform/ui/dialog.h"
#include "platform/ui/key_latch.h"
#include "platform/ui/message_box.h"
#include "platform/win/file_system.h"
#include "platform/win/process.h"

namespace mailproc {

namespace {

// Left by an installation in progress: the nodelists are compiled at the next check.
constexpr const char* kInstallMarker = "install.run";

std::atomic<ScriptWindowPort*> g_port{nullptr};
std::atomic<bool> g_exit_request{false};

const char* WindowName(ScriptWindow window)
{
    switch (window) {
    case ScriptWindow::Search: return "Extended search window";
    case ScriptWindow::Mailer: return "Mailer status window";
    case ScriptWindow::Tosser: return "Tosser status window";
    case ScriptWindow::Purger: return "Purge status window";
    case ScriptWindow::NlComp: return "Nodelist status window";
    case ScriptWindow::Floating: return "Floating toolbar";
    }
    return "Window";
}

class StationHost final : public ScriptHost
{
public:
    void ShowWindow(ScriptWindow window, bool show) override
    {
        if (window == ScriptWindow::Search) {
            ScriptWindowPort* port = g_port.load();
            if (!port || !port->ShowSearch(show))
                Note(WindowName(window));
            return;
        }
        if (platform::ui::Dialog* dialog = WindowOf(window)) {
            dialog->ShowWindow(show);
            if (show && window == ScriptWindow::Mailer)
                mailer::MailerStatus().UpdateIndicators(true);
        }
    }
    void ShowMailerView(bool queue) override
    {
        mailer::MailerStatus().ShowQueueView(queue);
        if (mailer::MailerStatus().Window())
            mailer::MailerStatus().UpdateIndicators(true);
    }
    void MoveWindow(ScriptWindow window, int x, int y) override
    {
        if (platform::ui::Dialog* dialog = WindowOf(window)) {
            const platform::ui::Rect now = dialog->WindowRect();
            dialog->MoveWindow({x, y, x + now.Width(), y + now.Height()}, true);
        }
    }
    void StatusText(const std::string& text) override
    {
        if (ScriptWindowPort* port = g_port.load())
            port->StatusText(text);
    }
    void Notice(const std::string& text, int milliseconds) override { core::ShowNotice(text, milliseconds); }
    void Message(const std::string& text) override
    {
        (void)core::ShowTextMessage(text, core::LangText2("Script Message", "Сообщение скрипта"), platform::ui::kMbOk);
    }
    void Beep() override { platform::ui::MessageBeep(); }
    int ReaderCommand(const std::string& word, const std::string& argument) override
    {
        if (ScriptWindowPort* port = g_port.load()) {
            const int r = port->ReaderCommand(word, argument);
            if (r >= 0)
                return r;
        }
        Note("Script command " + word);
        return 1;
    }
    void CallQueue(const std::vector<int>& positions) override
    {
        mailer::MailerStatus().SetQueueSelection(positions);
        mailer::MailerStatus().CallQueue();
    }
    bool MailerBusy() override { return JobThreads().MailerBusy() || mailer::MailerStatus().MailerBusy(); }
    void StartTosser() override { JobThreads().StartTosser(); }
    bool TosserRunning() override { return JobThreads().TosserRunning(); }
    void StartPurger() override { JobThreads().StartPurger(); }
    bool PurgerRunning() override { return JobThreads().PurgerRunning(); }
    void StartNodelistCompiler() override { (void)JobThreads().StartNodelistCompiler(); }
    bool NodelistCompilerRunning() override { return JobThreads().NodelistCompilerRunning(); }
    void CheckNodelists() override
    {
        if (AnyNodediffPending() == 0 && !platform::win::IsFile(kInstallMarker))
            return;
        // A compile of the job thread runs already: this check leaves it alone.
        if (!JobThreads().ClaimJob(Job::NodelistCompiler))
            return;
        NodelistCompiler().CompileNodelists();
        JobThreads().ReleaseJob(Job::NodelistCompiler);
    }
    void CheckInbound() override { (void)InboundProcessor(); }
    void RescanQueue() override { mailer::MailerStatus().RescanQueueForScript(); }
    void StartSearch() override
    {
        if (ScriptWindowPort* port = g_port.load())
            port->StartSearch();
        else
            Note("Extended search");
    }
    bool SearchRunning() override
    {
        ScriptWindowPort* port = g_port.load();
        return port && port->SearchRunning();
    }
    platform::win::LocalTime Now() override { return platform::win::GetLocalTime(); }
    void Sleep(int milliseconds) override { platform::win::SleepMs(static_cast<std::uint32_t>(milliseconds)); }
    bool EscapePressed(bool* shift) override { return platform::ui::TakeEscapePress(shift); }
    void RequestExit() override
    {
        g_exit_request = true;
        EventManagerFlags().stop = 1;
    }
    void RunShell(const std::string& command) override
    {
        platform::win::ProcessOptions options;
        options.argv = {"/bin/sh", "-c", command};
        (void)platform::win::RunProcess(options);
    }
    void StartProgram(const std::vector<std::string>& argv) override
    {
        (void)platform::win::StartDetachedProcess(argv, {});
    }
    void PlayWave(const std::string& path) override { (void)core::PlaySoundFileSync(path); }
    void RestartEvents() override { ResetAllEvents(); }
    void SetEventsOn(bool on) override
    {
        // Through the mailer window when there is one; else the event manager's own switch.
        if (!mailer::MailerStatus().TurnEvents(on))
            SetEventsEnabled(on);
    }
    void ResetEmergency() override { (void)core::ResetDialBreak(); }
    void FlushFiles() override { core::DbFlushFiles(); }

private:
    platform::ui::Dialog* WindowOf(ScriptWindow window)
    {
        platform::ui::Dialog* dialog = nullptr;
        switch (window) {
        case ScriptWindow::Mailer: dialog = mailer::MailerStatus().Window(); break;
        default:
            if (ScriptWindowPort* port = g_port.load())
                dialog = port->Window(window);
            break;
        }
        if (!dialog)
            Note(WindowName(window));
        return dialog;
    }
    void Note(const std::string& what)
    {
        std::once_flag* flag = nullptr;
        {
            std::lock_guard lock(m_lock);
            flag = &m_noted[what];
        }
        core::NoteNotBuilt(*flag, core::kEventsLog, what);
    }

    std::mutex m_lock;
    std::map<std::string, std::once_flag> m_noted;
};

}  // namespace

ScriptHost& StationScriptHost()
{
    static StationHost host;
    return host;
}

void SetScriptWindowPort(ScriptWindowPort* port)
{
    g_port.store(port);
}

bool ScriptExitRequested()
{
    return g_exit_request.load();
}

void ClearScriptExitRequest()
{
    g_exit_request = false;
}

}  // namespace mailproc
