#pragma once
// EventSchedulerThread: the body of the scheduler thread for the whole run. About once a second it runs one
// sequencer step for the next event while events are on and the setup dialog is closed; the stop and restart
// flags end every one of its 100 ms waits.

#include "mailproc/events/event_ports.h"
#include "mailproc/events/event_sequencer.h"

namespace mailproc {

constexpr int kEventSchedulerExitCode = 13;

// Returns 13 when the stop flag ended it (the flag is cleared).
int EventSchedulerThread(EventSequencer& sequencer, EventPorts& ports);

}  // namespace mailproc
