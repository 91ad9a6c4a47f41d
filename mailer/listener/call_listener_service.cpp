#include "mailer/listener/call_listener_service.h"

#include <mutex>

#include "core/logs/job_log.h"
#include "core/util/service_slot.h"

namespace mailer {

namespace {

// No listener is built into this program yet: no call is ever answered.
class NotBuiltCallListener final : public CallListenerService
{
public:
    void Start(platform::ui::Dialog*) override { Note(); }
    void RequestStop() override {}
    bool WaitForEnd(int) override { return true; }
    bool AnsweredCallInProgress() override { return false; }
    void SetCapiCallAcception(int) override {}
    void AcceptCall(int) override { Note(); }
    void RequestLocalLogin() override { Note(); }
    bool Available() override { return false; }

private:
    void Note() { core::NoteNotBuilt(m_noted, core::kMailerLog, "Incoming-call listener"); }

    std::once_flag m_noted;
};

constinit core::ServiceSlot<CallListenerService, NotBuiltCallListener> g_slot;

}  // namespace

CallListenerService& CallListener()
{
    return g_slot.Get();
}

void SetCallListenerService(CallListenerService* service)
{
    g_slot.Set(service);
}

}  // namespace mailer
