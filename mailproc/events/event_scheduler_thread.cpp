#include "mailproc/events/event_scheduler_thread.h"

#include "mailproc/events/event_flags.h"

namespace mailproc {

namespace {

constexpr int kWaitStepMs = 100;
constexpr int kStartSteps = 30;
constexpr int kPassSteps = 10;

enum class WaitEnd { Elapsed, Stop, Restart };

WaitEnd Wait(EventPorts& ports, int steps)
{
    EventFlags& flags = EventManagerFlags();
    for (int i = 0; i < steps; ++i) {
        if (flags.stop != 0)
            return WaitEnd::Stop;
        if (flags.restart != 0)
            return WaitEnd::Restart;
        ports.Sleep(kWaitStepMs);
    }
    if (flags.stop != 0)
        return WaitEnd::Stop;
    return flags.restart != 0 ? WaitEnd::Restart : WaitEnd::Elapsed;
}

int Stopped()
{
    EventManagerFlags().stop = 0;
    return kEventSchedulerExitCode;
}

}  // namespace

int EventSchedulerThread(EventSequencer& sequencer, EventPorts& ports)
{
    EventFlags& flags = EventManagerFlags();
    if (Wait(ports, kStartSteps) == WaitEnd::Stop)
        return Stopped();
    for (;;) {
        flags.restart = 0;
        const WaitEnd pause = Wait(ports, kPassSteps);
        if (pause == WaitEnd::Stop)
            return Stopped();
        if (pause == WaitEnd::Restart || flags.enabled == 0)
            continue;
        for (int index = 0;; ++index) {
            if (flags.setup_open != 0) {
                ports.Log("Events sleeping while in setup ..");
                if (Wait(ports, kPassSteps) == WaitEnd::Stop)
                    return Stopped();
                break;
            }
            if (sequencer.RunEvent(index) == 0)
                break;
            const WaitEnd after = Wait(ports, kPassSteps);
            if (after == WaitEnd::Stop)
                return Stopped();
            if (after == WaitEnd::Restart)
                break;
        }
    }
}

}  // namespace mailproc
