// The station's side of a sequencer step.
#include <string>

#include "core/catalog/show_message.h"
#include "core/costs/cost_log.h"
#include "core/sound/sound_events.h"
#include "mailer/queue/outbound_queue_service.h"
#include "mailproc/events/event_infomail.h"
#include "mailproc/events/event_log.h"
#include "mailproc/events/event_ports.h"
#include "mailproc/inbound/inbound_processor.h"
#include "mailproc/jobs/job_threads_service.h"
#include "mailproc/jobs/script_engine_service.h"
#include "platform/ui/ui_thread.h"

namespace mailproc {

namespace {

class StationEventPorts final : public EventPorts
{
public:
    std::int64_t Now() override { return platform::win::NowSeconds(); }
    platform::win::LocalTime Local(std::int64_t seconds) override
    {
        return platform::win::ToLocalTime(static_cast<std::time_t>(seconds));
    }
    void Sleep(int milliseconds) override { platform::win::SleepMs(static_cast<std::uint32_t>(milliseconds)); }
    void Log(const std::string& line) override { (void)LogEventLine(line); }
    void Warn(const EventConditionWarning& warning) override
    {
        // The box waits for the user on the user-interface thread; the step goes on.
        platform::ui::PostToUiThread([warning] { (void)core::ShowMessage(warning.key, warning.argument); });
    }
    int RunScript(const std::string& path) override { return ScriptEngine().RunScript(path); }
    bool ClaimLine() override { return JobThreads().ClaimJob(Job::Mailer); }
    void ReleaseLine() override { JobThreads().ReleaseJob(Job::Mailer); }
    void SetSessionControls(bool in_session) override { mailer::OutboundQueue().SetSessionControls(in_session); }
    void ShowDialing(bool dialing) override { JobThreads().ShowJobBusy(Job::Mailer, dialing); }
    mailer::CallOutcome CallSystem(const mailer::CallRequest& request) override
    {
        return mailer::CallSession().CallSystem(request);
    }
    void PlaySound(const std::string& event) override { (void)core::PlaySoundEvent(event, 0); }
    void WriteLastCallTime() override { core::WriteLastCallTime(); }
    void WriteInfomail(const EventRecord& record, bool success) override
    {
        WriteEventInfomail(record, success, platform::win::GetLocalTime());
    }
    void ProcessInbound() override { (void)InboundProcessor(); }
};

}  // namespace

std::unique_ptr<EventPorts> MakeStationEventPorts()
{
    return std::make_unique<StationEventPorts>();
}

}  // namespace mailproc
