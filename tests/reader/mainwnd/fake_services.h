#pragma once
// Recorders in place of the services of mail processing and of the mailer that the main window calls: each call
// lands in one log, in order, and the tests set what the queries answer.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/config_list.h"
#include "core/mail/reader_state.h"
#include "mailer/lines/line_library_service.h"
#include "mailer/listener/call_listener_service.h"
#include "mailer/status/mailer_status_service.h"
#include "mailproc/events/event_scheduler_service.h"
#include "mailproc/jobs/job_status_window.h"
#include "mailproc/jobs/job_threads_service.h"
#include "mailproc/scripts/script_runner_service.h"
#include "platform/ui/dialog.h"
#include "reader/mainwnd/main_window_services.h"

namespace mainwnd_test {

namespace ui = platform::ui;

struct Log
{
    std::vector<std::string> calls;
    void Add(std::string call) { calls.push_back(std::move(call)); }
    // The calls in order, without the periodic ones of the timer.
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c != "mailer.UpdateIndicators")
                out.push_back(c);
        return out;
    }
    bool Has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

class FakeMailer final : public mailer::MailerStatusService
{
public:
    explicit FakeMailer(Log& log) : m_log(log) {}
    bool busy = false;
    void Create(ui::Dialog*) override { m_log.Add("mailer.Create"); }
    ui::Dialog* Window() override { return nullptr; }
    void RefreshStatus() override { m_log.Add("mailer.RefreshStatus"); }
    void AddListLine(const std::string& text) override { m_log.Add("mailer.AddListLine " + text); }
    void RescanQueue() override { m_log.Add("mailer.RescanQueue"); }
    void RebuildQueue() override { m_log.Add("mailer.RebuildQueue"); }
    void UpdateEventButtons() override { m_log.Add("mailer.UpdateEventButtons"); }
    void SaveWindowPos() override { m_log.Add("mailer.SaveWindowPos"); }
    void Localize() override { m_log.Add("mailer.Localize"); }
    void UpdateIndicators(bool) override { m_log.Add("mailer.UpdateIndicators"); }
    void ToggleWindow() override { m_log.Add("mailer.ToggleWindow"); }
    void PressButton(int command) override { m_log.Add("mailer.PressButton " + std::to_string(command)); }
    void SetQueueSelection(const std::vector<int>&) override {}
    void StartMailer() override { m_log.Add("mailer.StartMailer"); }
    bool MailerBusy() override { return busy; }

private:
    Log& m_log;
};

class FakeListener final : public mailer::CallListenerService
{
public:
    explicit FakeListener(Log& log) : m_log(log) {}
    bool answering = false;
    void Start(ui::Dialog*) override { m_log.Add("listener.Start"); }
    void RequestStop() override { m_log.Add("listener.RequestStop"); }
    bool WaitForEnd(int ms) override
    {
        m_log.Add("listener.WaitForEnd " + std::to_string(ms));
        return true;
    }
    bool AnsweredCallInProgress() override { return answering; }
    void SetCapiCallAcception(int on) override { m_log.Add("listener.SetCapiCallAcception " + std::to_string(on)); }
    void AcceptCall(int modem) override { m_log.Add("listener.AcceptCall " + std::to_string(modem)); }
    void RequestLocalLogin() override { m_log.Add("listener.RequestLocalLogin"); }

private:
    Log& m_log;
};

class FakeLines final : public mailer::LineLibraryService
{
public:
    explicit FakeLines(Log& log) : m_log(log) {}
    mailer::IsdnStatusBlock* isdn = nullptr;
    void SetOwnerWindow(ui::Dialog*) override { m_log.Add("lines.SetOwnerWindow"); }
    void IsdnSetStatusBlock(mailer::IsdnStatusBlock* block) override
    {
        isdn = block;
        m_log.Add("lines.IsdnSetStatusBlock");
    }
    void IsdnRelease() override { m_log.Add("lines.IsdnRelease"); }
    void BindModemSettings(mailer::ModemSettingsBlock*, core::CConfigList*) override
    {
        m_log.Add("lines.BindModemSettings");
    }

private:
    Log& m_log;
};

class FakeEvents final : public mailproc::EventSchedulerService
{
public:
    explicit FakeEvents(Log& log) : m_log(log) {}
    bool running = false;
    void Start(ui::Dialog*) override { m_log.Add("events.Start"); }
    void RequestStop() override { m_log.Add("events.RequestStop"); }
    bool WaitForEnd(int ms) override
    {
        m_log.Add("events.WaitForEnd " + std::to_string(ms));
        return true;
    }
    bool EventRunning() override { return running; }
    core::CConfigList& EventList() override { return m_list; }
    void AbortCurrentEvent() override { m_log.Add("events.AbortCurrentEvent"); }

private:
    Log& m_log;
    core::CConfigList m_list;
};

class FakeScripts final : public mailproc::ScriptRunnerService
{
public:
    explicit FakeScripts(Log& log) : m_log(log) {}
    bool Start(const std::string& path) override
    {
        m_log.Add("scripts.Start " + std::filesystem::path(path).filename().string());
        return true;
    }
    bool Running() override { return false; }
    void RequestBreak() override { m_log.Add("scripts.RequestBreak"); }

private:
    Log& m_log;
};

class FakeJobs final : public mailproc::JobThreadsService
{
public:
    explicit FakeJobs(Log& log) : m_log(log) {}
    bool tosser = false, purger = false, nodelist = false;
    std::shared_ptr<mailproc::JobHost> host;
    void BindJobMutex(platform::win::JobMutex*) override { m_log.Add("jobs.BindJobMutex"); }
    void BindHost(std::shared_ptr<mailproc::JobHost> h) override { host = std::move(h); }
    void StartTosser() override { m_log.Add("jobs.StartTosser"); }
    bool TosserRunning() override { return tosser; }
    void StartPurger() override { m_log.Add("jobs.StartPurger"); }
    void StartAreaPurge(int index) override { m_log.Add("jobs.StartAreaPurge " + std::to_string(index)); }
    bool PurgerRunning() override { return purger; }
    bool StartNodelistCompiler() override { return false; }
    bool NodelistCompilerRunning() override { return nodelist; }
    bool StartScript(const std::string&) override { return false; }
    bool ScriptRunning() override { return false; }
    void StartMailer() override { m_log.Add("jobs.StartMailer"); }
    bool MailerBusy() override { return false; }
    bool ClaimJob(mailproc::Job) override { return true; }
    void ReleaseJob(mailproc::Job) override {}
    void ShowJobBusy(mailproc::Job job, bool busy) override
    {
        if (host)
            host->SetJobBusy(job, busy);
    }

private:
    Log& m_log;
};

class FakeStatusWindow final : public mailproc::JobStatusWindow
{
public:
    FakeStatusWindow(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void Create(ui::Dialog*) override { m_log.Add(m_name + ".Create"); }
    ui::Dialog* Window() override { return nullptr; }
    void RefreshStatus() override { m_log.Add(m_name + ".RefreshStatus"); }
    void AddLine(const std::string& text) override { m_log.Add(m_name + ".AddLine " + text); }
    void SetProgress(std::int64_t position, std::optional<std::int64_t> maximum) override
    {
        const std::string range = maximum ? ' ' + std::to_string(*maximum) : "";
        m_log.Add(m_name + ".SetProgress " + std::to_string(position) + range);
    }
    void ToggleWindow() override { m_log.Add(m_name + ".ToggleWindow"); }
    void SaveWindowPos() override { m_log.Add(m_name + ".SaveWindowPos"); }
    void Localize() override { m_log.Add(m_name + ".Localize"); }

private:
    Log& m_log;
    std::string m_name;
};

// The recorders of a test, all logging into one log, and the main window's services wired to them: the remote
// receiver, the pauses ("pause <ms>") and the area selection ("select_area <mode>", choosing choose_area, -1
// for none) log too, and the clock stands at now.
struct FakeServiceSet
{
    Log log;
    FakeMailer mailer{log};
    FakeListener listener{log};
    FakeLines lines{log};
    FakeEvents events{log};
    FakeScripts scripts{log};
    FakeJobs jobs{log};
    FakeStatusWindow tosser{log, "tosser"};
    FakeStatusWindow purge{log, "purge"};
    FakeStatusWindow nodelist{log, "nodelist"};
    std::uint64_t now = 1000;
    int choose_area = -1;

    reader::MainWindowServices Services()
    {
        reader::MainWindowServices s;
        s.mailer = &mailer;
        s.listener = &listener;
        s.lines = &lines;
        s.events = &events;
        s.scripts = &scripts;
        s.jobs = &jobs;
        s.tosser_window = &tosser;
        s.purge_window = &purge;
        s.nodelist_window = &nodelist;
        s.start_remote_receiver = [this](core::RemoteCommandSink*) { log.Add("remote.Start"); };
        s.stop_remote_receiver = [this] { log.Add("remote.Stop"); };
        s.pause = [this](int ms) { log.Add("pause " + std::to_string(ms)); };
        s.tick_count = [this] { return now; };
        s.select_area = [this](int mode) {
            log.Add("select_area " + std::to_string(mode));
            if (choose_area < 0)
                return false;
            core::CurrentArea().area_index = choose_area;
            return true;
        };
        return s;
    }
};

}  // namespace mainwnd_test
