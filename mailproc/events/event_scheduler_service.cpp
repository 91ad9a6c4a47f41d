#include "mailproc/events/event_scheduler_service.h"

#include <mutex>

#include "core/logs/job_log.h"
#include "core/util/service_slot.h"

namespace mailproc {

namespace {

// No scheduler is built into this program yet: the event list is kept, no event ever runs.
class NotBuiltEventScheduler final : public EventSchedulerService
{
public:
    void Start(platform::ui::Dialog*) override { Note(); }
    void RequestStop() override {}
    bool WaitForEnd(int) override { return true; }
    bool EventRunning() override { return false; }
    core::CConfigList& EventList() override { return m_events; }
    void AbortCurrentEvent() override { Note(); }
    bool Available() override { return false; }

private:
    void Note() { core::NoteNotBuilt(m_noted, core::kEventsLog, "Event scheduler"); }

    std::once_flag m_noted;
    core::CConfigList m_events;
};

constinit core::ServiceSlot<EventSchedulerService, NotBuiltEventScheduler> g_slot;

}  // namespace

EventSchedulerService& EventScheduler()
{
    return g_slot.Get();
}

void SetEventSchedulerService(EventSchedulerService* service)
{
    g_slot.Set(service);
}

}  // namespace mailproc
