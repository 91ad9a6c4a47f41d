#pragma once
// Recorders for the job thread tests: the main window's side, the outbound queue, the call session, the
// compiler and the script runner, each safe to call from the job threads while the test reads them.

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/config/tab_fields.h"
#include "mailer/queue/outbound_queue_service.h"
#include "mailer/session/call_system_service.h"
#include "mailproc/jobs/job_host.h"
#include "mailproc/jobs/nodelist_compiler_service.h"
#include "mailproc/jobs/script_engine_service.h"

namespace jobsfix {

// What happened, in order, from any thread.
class Events
{
public:
    void Add(const std::string& event)
    {
        {
            std::lock_guard lock(m_lock);
            m_events.push_back(event);
        }
        m_changed.notify_all();
    }
    void Clear()
    {
        std::lock_guard lock(m_lock);
        m_events.clear();
    }
    std::vector<std::string> All() const
    {
        std::lock_guard lock(m_lock);
        return m_events;
    }
    // Waits until the event has happened (the tests make sure it will).
    void WaitFor(const std::string& event)
    {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [&] { return std::find(m_events.begin(), m_events.end(), event) != m_events.end(); });
    }
    int Count(const std::string& event) const
    {
        std::lock_guard lock(m_lock);
        return static_cast<int>(std::count(m_events.begin(), m_events.end(), event));
    }
    // The position of the first such event; -1 when none.
    int Index(const std::string& event) const
    {
        std::lock_guard lock(m_lock);
        const auto it = std::find(m_events.begin(), m_events.end(), event);
        return it == m_events.end() ? -1 : static_cast<int>(it - m_events.begin());
    }

private:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::string> m_events;
};

// A gate a fake waits at until the test opens it.
class Gate
{
public:
    void Open()
    {
        {
            std::lock_guard lock(m_lock);
            m_open = true;
        }
        m_changed.notify_all();
    }
    void Pass()
    {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_open = false;
};

class FakeHost final : public mailproc::JobHost
{
public:
    explicit FakeHost(Events& events) : m_events(events) {}
    Gate* purge_gate = nullptr;  // PurgeAreas waits at it when set
    void PurgeAreas(int first, int last) override
    {
        m_events.Add("purge " + std::to_string(first) + ".." + std::to_string(last) + " begins");
        if (purge_gate)
            purge_gate->Pass();
        m_events.Add("purge ends");
    }
    void ReloadCurrentArea() override { m_events.Add("reload"); }
    void SetJobBusy(mailproc::Job job, bool busy) override
    {
        m_events.Add("busy " + std::to_string(static_cast<int>(job)) + (busy ? " on" : " off"));
    }
    void ShowScriptWindow(bool shown) override { m_events.Add(shown ? "script window on" : "script window off"); }

private:
    Events& m_events;
};

class FakeQueue final : public mailer::OutboundQueueService
{
public:
    explicit FakeQueue(Events& events) : m_events(events) {}
    // Lines "state\taddress\ttype\tname\tphone\tpassword\town".
    void Set(std::vector<std::string> lines, std::set<int> selected = {})
    {
        std::lock_guard lock(m_lock);
        m_lines = std::move(lines);
        m_selected = std::move(selected);
    }
    int Count() override
    {
        std::lock_guard lock(m_lock);
        return static_cast<int>(m_lines.size());
    }
    std::string Line(int index) override
    {
        std::lock_guard lock(m_lock);
        return index >= 0 && index < static_cast<int>(m_lines.size()) ? m_lines[static_cast<std::size_t>(index)] : "";
    }
    void SetCallState(int index, std::string_view state) override
    {
        std::lock_guard lock(m_lock);
        if (index < 0 || index >= static_cast<int>(m_lines.size()))
            return;
        core::SetTabField(m_lines[static_cast<std::size_t>(index)], 0, state);
        m_events.Add("state " + std::to_string(index) + " " + std::string(state));
    }
    std::vector<int> Selected() override
    {
        std::lock_guard lock(m_lock);
        return {m_selected.begin(), m_selected.end()};
    }
    void Select(int index, bool selected) override
    {
        std::lock_guard lock(m_lock);
        if (selected)
            m_selected.insert(index);
        else
            m_selected.erase(index);
    }
    void ClearSelectionAndStates() override
    {
        std::lock_guard lock(m_lock);
        m_selected.clear();
        for (std::string& line : m_lines)
            core::SetTabField(line, 0, "");
        m_events.Add("queue cleared");
    }
    void SetSessionControls(bool in_session) override { m_events.Add(in_session ? "session on" : "session off"); }

private:
    Events& m_events;
    std::mutex m_lock;
    std::vector<std::string> m_lines;
    std::set<int> m_selected;
};

// Answers each call by the number dialled: the outcomes queued for it, else a call without connection.
class FakeCalls final : public mailer::CallSystemService
{
public:
    explicit FakeCalls(Events& events) : m_events(events) {}
    void Answer(const std::string& number, mailer::CallOutcome outcome)
    {
        std::lock_guard lock(m_lock);
        m_answers[number].push_back(std::move(outcome));
    }
    void Clear()
    {
        std::lock_guard lock(m_lock);
        m_answers.clear();
        m_requests.clear();
    }
    std::vector<mailer::CallRequest> Requests()
    {
        std::lock_guard lock(m_lock);
        return m_requests;
    }
    mailer::CallOutcome CallSystem(const mailer::CallRequest& request) override
    {
        m_events.Add("call " + request.number);
        std::lock_guard lock(m_lock);
        m_requests.push_back(request);
        auto& queued = m_answers[request.number];
        if (queued.empty())
            return {mailer::kCallNoConnection, {}};
        mailer::CallOutcome outcome = queued.front();
        if (queued.size() > 1)
            queued.erase(queued.begin());
        return outcome;
    }

private:
    Events& m_events;
    std::mutex m_lock;
    std::map<std::string, std::vector<mailer::CallOutcome>> m_answers;
    std::vector<mailer::CallRequest> m_requests;
};

class FakeCompiler final : public mailproc::NodelistCompilerService
{
public:
    explicit FakeCompiler(Events& events) : m_events(events) {}
    Gate* gate = nullptr;
    void CompileNodelists() override
    {
        m_events.Add("compile");
        m_events.Add(sched_getscheduler(0) == SCHED_IDLE ? "compile at idle priority" : "compile at normal priority");
        if (gate)
            gate->Pass();
    }

private:
    Events& m_events;
};

class FakeScripts final : public mailproc::ScriptEngineService
{
public:
    explicit FakeScripts(Events& events) : m_events(events) {}
    Gate* gate = nullptr;
    int RunScript(const std::string& path) override
    {
        m_events.Add("script " + path);
        if (gate)
            gate->Pass();
        return 1;
    }

private:
    Events& m_events;
};

}  // namespace jobsfix
