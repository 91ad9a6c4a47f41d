#pragma once
// The event manager's shared switches: written by the user-interface thread (setup dialog, menus, scripts) or the
// scheduler thread, polled by the other; each is an atomic and guards no other data.

#include "platform/win/shared_flag.h"

namespace mailproc {

struct EventFlags
{
    platform::win::SharedFlag enabled{0};      // events on (`EnableEvents`)
    platform::win::SharedFlag stop{0};         // shut-down or EXITVESK: the scheduler ends, no event-log line
    platform::win::SharedFlag restart{0};      // the pass starts again from the first event; every wait ends
    platform::win::SharedFlag setup_open{0};   // the setup dialog is open: no step runs
    platform::win::SharedFlag abort_event{0};  // "Abort current event", read when the call returns
    platform::win::SharedFlag dialing{0};      // from the pause before an event's call to its end
    platform::win::SharedFlag stepping{0};     // a sequencer step runs now
};

EventFlags& EventManagerFlags();

}  // namespace mailproc
