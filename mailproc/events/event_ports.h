#pragma once
// What a sequencer step reaches outside the event list: the clock, the 100 ms waits, the event log, the warnings
// of a condition, the scripts, the line (the mailer busy claim and the call), the infomail and the inbound
// post-processing. The station's ports drive the real services; tests pass their own clock and recorders.

#include <cstdint>
#include <memory>
#include <string>

#include "mailer/session/call_system_service.h"
#include "mailproc/events/event_due.h"
#include "mailproc/events/event_record.h"
#include "platform/win/clock.h"

namespace mailproc {

class EventPorts
{
public:
    virtual ~EventPorts() = default;
    virtual std::int64_t Now() = 0;  // seconds since 1970
    virtual platform::win::LocalTime Local(std::int64_t seconds) = 0;
    virtual void Sleep(int milliseconds) = 0;
    virtual void Log(const std::string& line) = 0;
    // A condition's warning, shown to the user without holding the step.
    virtual void Warn(const EventConditionWarning& warning) = 0;
    virtual int RunScript(const std::string& path) = 0;
    // The line for an event's call: false when the mailer (or another event) holds it.
    virtual bool ClaimLine() = 0;
    virtual void ReleaseLine() = 0;
    // The mailer window in its session state, or back.
    virtual void SetSessionControls(bool in_session) = 0;
    // The busy animation of the main window's mailer button while the event dials, or stopped on its first frame.
    virtual void ShowDialing(bool dialing) = 0;
    virtual mailer::CallOutcome CallSystem(const mailer::CallRequest& request) = 0;
    virtual void PlaySound(const std::string& event) = 0;
    virtual void WriteLastCallTime() = 0;
    virtual void WriteInfomail(const EventRecord& record, bool success) = 0;
    virtual void ProcessInbound() = 0;
};

// The station's ports: the local clock, LogEventLine, catalog boxes queued to the user-interface thread, the
// script runner, the job threads' mailer claim and busy sign, CallSystem, WriteEventInfomail and
// InboundProcessor.
std::unique_ptr<EventPorts> MakeStationEventPorts();

}  // namespace mailproc
