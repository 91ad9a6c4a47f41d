#pragma once
// The listener's hold on the modem lines while it waits for rings: the ports opened with the line settings and
// "dcbinit.ctl", the modems prepared for answering, and the wait for a RING line on any of them or for the wake
// event. The station's ports do it with the serial-line library and poll(); tests put their own in its place.

#include <array>
#include <memory>
#include <string>

#include "core/lines/modem_settings.h"
#include "mailer/listener/ring_lines.h"
#include "mailer/listener/wake_event.h"
#include "platform/serial/com_port.h"

namespace mailer {

enum class RingWaitEnd { Woken, Timeout, Ring };

struct RingWait
{
    RingWaitEnd end = RingWaitEnd::Timeout;
    int line = 0;  // 1 or 2 for a ring
};

class ListenerPorts
{
public:
    virtual ~ListenerPorts() = default;
    // `CallAcception`: the modem of line 1 or 2 initialised for answering; false when it does not answer.
    virtual bool PrepareModem(int line, const core::ModemSettings& record) = 0;
    // Opens the port of the line for the wait; false with the reason in error.
    virtual bool Open(int line, const core::ModemSettings& record, std::string& error) = 0;
    // Both ports purged and closed (the modems keep DTR).
    virtual void CloseAll() = 0;
    // Waits up to the time for a RING line on an open port or for the event.
    virtual RingWait WaitRing(WakeEvent& wake, int milliseconds) = 0;
    // A pause that the event ends early: true when it did.
    virtual bool Pause(WakeEvent& wake, int milliseconds) = 0;
    // Seconds since 1970 for the ring counter and the line splitter.
    virtual std::int64_t NowSeconds() = 0;
};

// The station's ports.
std::unique_ptr<ListenerPorts> MakeStationListenerPorts();

}  // namespace mailer
