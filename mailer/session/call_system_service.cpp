#include "mailer/session/call_system_service.h"

#include <mutex>

#include "core/logs/job_log.h"
#include "core/util/service_slot.h"

namespace mailer {

namespace {

// No call session is built into this program yet: no number is dialled and no connection is made.
class NotBuiltCallSystem final : public CallSystemService
{
public:
    CallOutcome CallSystem(const CallRequest&) override
    {
        core::NoteNotBuilt(m_noted, core::kMailerLog, "Outbound call session");
        return CallOutcome{kCallNoConnection, {}};
    }

private:
    std::once_flag m_noted;
};

constinit core::ServiceSlot<CallSystemService, NotBuiltCallSystem> g_slot;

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
