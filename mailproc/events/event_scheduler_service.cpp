#include "mailproc/events/event_scheduler_service.h"

#include <atomic>
#include <mutex>

#include "core/logs/job_log.h"

namespace mailproc {

namespace {

// No scheduler is built into this program yet: the event list is kept, no event ever runs.
class NotBuiltEventScheduler final : public EventSchedulerService
{
public:
    void Start(platform::ui::Dialog*) override
    {
        std::call_once(m_noted, [] { core::WriteLog(core::kEventsLog, "Event scheduler: not available in this build"); });
    }
    void RequestStop() override {}
    bool WaitForEnd(int) override { return true; }
    bool EventRunning() override { return false; }
    core::CConfigList& EventList() override { return m_events; }

private:
    std::once_flag m_noted;
    core::CConfigList m_events;
};

NotBuiltEventScheduler& StandIn()
{
    static NotBuiltEventScheduler service;
    return service;
}

std::atomic<EventSchedulerService*> g_service{nullptr};

}  // namespace

EventSchedulerService& EventScheduler()
{
    EventSchedulerService* service = g_service.load();
    return service ? *service : StandIn();
}

void SetEventSchedulerService(EventSchedulerService* service)
{
    g_service = service;
}

}  // namespace mailproc
