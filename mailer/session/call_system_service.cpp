#include "mailer/session/call_system_service.h"

#include "core/util/service_slot.h"

namespace mailer {

namespace {

// Until the program installs its call session (call_system.h) at start-up, no number is dialled.
class NoCallSystem final : public CallSystemService
{
public:
    CallOutcome CallSystem(const CallRequest&) override { return CallOutcome{kCallNoConnection, {}}; }
};

constinit core::ServiceSlot<CallSystemService, NoCallSystem> g_slot;

}  // namespace

CallSystemService& CallSession()
{
    return g_slot.Get();
}

void SetCallSystemService(CallSystemService* service)
{
    g_slot.Set(service);
}

}  // namespace mailer
