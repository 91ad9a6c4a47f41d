#include "reader/mainwnd/main_window_services.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "core/logs/job_log.h"
#include "core/remote/remote_monitor.h"
#include "mailer/lines/line_library_service.h"
#include "mailer/listener/call_listener_service.h"
#include "mailer/status/mailer_status_service.h"
#include "mailproc/events/event_scheduler_service.h"
#include "mailproc/jobs/job_threads_service.h"
#include "mailproc/jobs/nodelist_status_service.h"
#include "mailproc/jobs/purge_status_service.h"
#include "mailproc/scripts/script_runner_service.h"
#include "platform/win/clock.h"
#include "reader/migration/settings_migration.h"

namespace reader {

MainWindowServices ResolveServices(MainWindowServices s)
{
    if (!s.mailer)
        s.mailer = &mailer::MailerStatus();
    if (!s.listener)
        s.listener = &mailer::CallListener();
    if (!s.lines)
        s.lines = &mailer::LineLibrary();
    if (!s.events)
        s.events = &mailproc::EventScheduler();
    if (!s.scripts)
        s.scripts = &mailproc::ScriptRunner();
    if (!s.jobs)
        s.jobs = &mailproc::JobThreads();
    if (!s.purge_window)
        s.purge_window = &mailproc::PurgeStatus();
    if (!s.nodelist_window)
        s.nodelist_window = &mailproc::NodelistStatus();
    if (!s.start_remote_receiver)
        s.start_remote_receiver = [](core::RemoteCommandSink* sink) { core::StartRemoteMonitorReceiver(sink); };
    if (!s.stop_remote_receiver)
        s.stop_remote_receiver = [] { core::StopRemoteMonitorReceiver(); };
    // The stand-ins' notes go into the log once for the services of a run.
    if (!s.select_area) {
        s.select_area = [noted = std::make_shared<std::once_flag>()](int) {
            core::NoteNotBuilt(*noted, core::kEventsLog, "Area selection");
            return false;
        };
    }
    if (!s.migrate_settings)
        s.migrate_settings = [] { (void)MigrateSettings(); };
    if (!s.pause)
        s.pause = [](int ms) { platform::win::SleepMs(static_cast<std::uint32_t>(std::max(0, ms))); };
    if (!s.tick_count)
        s.tick_count = [] { return platform::win::TickCount64(); };
    return s;
}

}  // namespace reader
