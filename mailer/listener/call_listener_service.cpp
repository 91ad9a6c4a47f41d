#include "mailer/listener/call_listener_service.h"

#include <atomic>
#include <mutex>

#include "core/logs/job_log.h"

namespace mailer {

namespace {

// No listener is built into this program yet: no call is ever answered.
class NotBuiltCallListener final : public CallListenerService
{
public:
    void Start(platform::ui::Dialog*) override
    {
        std::call_once(m_noted,
                       [] { core::WriteLog(core::kMailerLog, "Incoming-call listener: not available in this build"); });
    }
    void RequestStop() override {}
    bool WaitForEnd(int) override { return true; }
    bool AnsweredCallInProgress() override { return false; }
    void SetCapiCallAcception(int) override {}

private:
    std::once_flag m_noted;
};

NotBuiltCallListener& StandIn()
{
    static NotBuiltCallListener service;
    return service;
}

std::atomic<CallListenerService*> g_service{nullptr};

}  // namespace

CallListenerService& CallListener()
{
    CallListenerService* service = g_service.load();
    return service ? *service : StandIn();
}

void SetCallListenerService(CallListenerService* service)
{
    g_service = service;
}

}  // namespace mailer
