#include "mailproc/events/event_scheduler_service.h"

#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "core/dialogs/notices.h"
#include "core/lang/ui_language.h"
#include "core/settings/profile_settings.h"
#include "core/util/service_slot.h"
#include "mailer/status/mailer_status_service.h"
#include "mailproc/events/event_flags.h"
#include "mailproc/events/event_list.h"
#include "mailproc/events/event_log.h"
#include "mailproc/events/event_ports.h"
#include "mailproc/events/event_scheduler_thread.h"
#include "mailproc/events/event_sequencer.h"

namespace mailproc {

namespace {

// The scheduler of the run: one thread from Start to the end of the run, over the run's event list.
class StationEventScheduler final : public EventSchedulerService
{
public:
    void Start(platform::ui::Dialog*) override
    {
        std::lock_guard lock(m_lock);
        // One thread at a time; a scheduler that has ended may be started again.
        if (m_ended.valid() && m_ended.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        EventManagerFlags().enabled = core::ProfileGetInt(core::ProfileSection::Common, "EnableEvents", 1) != 0;
        std::promise<void> ended;
        m_ended = ended.get_future();
        std::thread([ended = std::move(ended)]() mutable {
            const std::unique_ptr<EventPorts> ports = MakeStationEventPorts();
            EventSequencer sequencer(RunEventList(), *ports);
            try {
                (void)EventSchedulerThread(sequencer, *ports);
            } catch (...) {
                // A fault of ours ends the scheduler; the run goes on without events.
            }
            ended.set_value();
        }).detach();
    }
    void RequestStop() override { EventManagerFlags().stop = 1; }
    bool WaitForEnd(int milliseconds) override
    {
        std::lock_guard lock(m_lock);
        if (!m_ended.valid())
            return true;
        // A thread that outlives the wait is left to the end of the process.
        return m_ended.wait_for(std::chrono::milliseconds(milliseconds)) == std::future_status::ready;
    }
    bool EventRunning() override { return EventManagerFlags().dialing != 0; }
    core::CConfigList& EventList() override { return RunEventList().List(); }
    void AbortCurrentEvent() override
    {
        EventManagerFlags().abort_event = 1;
        core::ShowNotice2("Aborting event", "Событие прервано", 300);
    }

private:
    std::mutex m_lock;
    std::future<void> m_ended;
};

constinit core::ServiceSlot<EventSchedulerService, StationEventScheduler> g_slot;

}  // namespace

EventSchedulerService& EventScheduler()
{
    return g_slot.Get();
}

void SetEventSchedulerService(EventSchedulerService* service)
{
    g_slot.Set(service);
}

void ResetAllEvents()
{
    const std::unique_ptr<EventPorts> ports = MakeStationEventPorts();
    EventSequencer(RunEventList(), *ports).ResetAllEvents();
}

void ReportEventStatus()
{
    const std::unique_ptr<EventPorts> ports = MakeStationEventPorts();
    EventSequencer(RunEventList(), *ports).ReportEventStatus();
}

void SetEventsEnabled(bool on)
{
    if (on) {
        EventManagerFlags().enabled = 1;
        ReportEventStatus();
    } else {
        (void)LogEventLine(core::LangText2("Disabling Events ...", "Отключение событий..."));
        EventManagerFlags().enabled = 0;
    }
    mailer::MailerStatus().UpdateEventButtons();
}

}  // namespace mailproc
