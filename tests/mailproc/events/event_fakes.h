#pragma once
// A recording clock and station for the sequencer tests: the time is the test's, waits are counted, and every
// log line, warning, script, call and infomail is recorded in order.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "mailproc/events/event_ports.h"

namespace eventsfix {

class FakePorts final : public mailproc::EventPorts
{
public:
    std::int64_t Now() override { return now; }
    platform::win::LocalTime Local(std::int64_t) override { return local; }
    void Sleep(int milliseconds) override
    {
        slept_ms += milliseconds;
        ++sleeps;
        if (on_sleep)
            on_sleep(sleeps);
    }
    void Log(const std::string& line) override { log.push_back(line); }
    void Warn(const mailproc::EventConditionWarning& w) override { warnings.push_back(w.key + " " + w.argument); }
    int RunScript(const std::string& path) override
    {
        happened.push_back("script " + path);
        return 1;
    }
    bool ClaimLine() override { return line_free; }
    void ReleaseLine() override {}
    void SetSessionControls(bool in_session) override { happened.push_back(in_session ? "session on" : "session off"); }
    void ShowDialing(bool dialing) override { happened.push_back(dialing ? "busy on" : "busy off"); }
    mailer::CallOutcome CallSystem(const mailer::CallRequest& request) override
    {
        calls.push_back(request);
        happened.push_back("call " + request.number);
        if (during_call)
            during_call();
        mailer::CallOutcome outcome;
        outcome.result = results.empty() ? 2 : results.front();
        if (!results.empty())
            results.pop_front();
        return outcome;
    }
    void PlaySound(const std::string& event) override { happened.push_back("sound " + event); }
    void WriteLastCallTime() override { happened.push_back("last call"); }
    void WriteInfomail(const mailproc::EventRecord& record, bool success) override
    {
        happened.push_back(std::string("infomail ") + (success ? "ok " : "failed ") + record.name + " tries " +
                           std::to_string(record.tries));
    }
    void ProcessInbound() override { happened.push_back("inbound"); }

    bool Logged(const std::string& line) const;
    int Count(const std::string& what) const;  // of happened

    std::int64_t now = 1'800'000'000;
    platform::win::LocalTime local;
    long slept_ms = 0;
    int sleeps = 0;
    std::function<void(int sleeps)> on_sleep;
    std::function<void()> during_call;
    bool line_free = true;
    std::deque<int> results;  // what the calls answer, in order; then 2
    std::vector<mailer::CallRequest> calls;
    std::vector<std::string> log, warnings, happened;
};

// An event line from its fields by number; the others empty, 28 fields in all.
std::string EventLine(const std::map<int, std::string>& fields);

}  // namespace eventsfix
