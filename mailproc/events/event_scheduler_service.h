#pragma once
// The event scheduler: the thread for the whole run that starts the events of "events.cfg" on time. The main
// window starts it last at start-up and stops it at shut-down; the event list itself is loaded at start-up and
// saved at shut-down.

#include "core/config/config_list.h"

namespace platform::ui {
class Dialog;
}

namespace mailproc {

inline constexpr const char* kEventListFile = "events.cfg";

class EventSchedulerService
{
public:
    virtual ~EventSchedulerService() = default;
    // StartEventScheduler: the thread for the whole run.
    virtual void Start(platform::ui::Dialog* main_window) = 0;
    // Sets the scheduler's stop flag.
    virtual void RequestStop() = 0;
    // Waits up to the time for the thread to end; true when it ended (or never ran).
    virtual bool WaitForEnd(int milliseconds) = 0;
    // An event's call or script runs now.
    virtual bool EventRunning() = 0;
    // The event list of the run ("events.cfg").
    virtual core::CConfigList& EventList() = 0;
    // AbortCurrentEvent: the abort-event flag set, and the notice "Aborting event" for 300 ms.
    virtual void AbortCurrentEvent() = 0;
    // False while the program has no event scheduler: its commands are greyed.
    virtual bool Available() { return true; }
};

// The service of the run; nullptr puts the station's scheduler back.
EventSchedulerService& EventScheduler();
void SetEventSchedulerService(EventSchedulerService* service);

// ResetAllEvents and ReportEventStatus on the run's event list, from any thread.
void ResetAllEvents();
void ReportEventStatus();
// Events switched on (with the status report) or off ("Disabling Events ..."), and the mailer window's event
// buttons set to match.
void SetEventsEnabled(bool on);

}  // namespace mailproc
