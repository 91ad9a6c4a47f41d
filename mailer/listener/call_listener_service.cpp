#include "mailer/listener/call_listener_service.h"

#include "core/util/service_slot.h"
#include "mailer/listener/call_listener.h"

namespace mailer {

namespace {

constinit core::ServiceSlot<CallListenerService, StationCallListener> g_slot;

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
