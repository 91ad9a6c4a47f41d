#pragma once
// The outgoing call behind CallSystemService: the send list started from the called address's folder, the modem
// (or the second modem, or the ISDN line) opened, initialised and dialled, the EMSI handshake, Hydra or ZModem
// on the protocol both sides offer, the outbound lists cleaned of what went out, the charge booked and the
// outbound history written. Every wait runs on the clock of the call's port.

#include <functional>

#include "mailer/session/call_system_service.h"

namespace mailer {

class OutboundCallSystem final : public CallSystemService
{
public:
    // stopped: the event scheduler stops (the dial-break delay then ends the call); empty: never.
    explicit OutboundCallSystem(std::function<bool()> stopped = {}) : m_stopped(std::move(stopped)) {}
    CallOutcome CallSystem(const CallRequest& request) override;

private:
    std::function<bool()> m_stopped;
};

}  // namespace mailer
