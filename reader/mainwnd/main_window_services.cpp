#include "reader/mainwnd/main_window_services.h"

#include <algorithm>

#include "core/remote/remote_monitor.h"
#include "mailer/lines/line_library_service.h"
#include "mailer/listener/call_listener_service.h"
#include "mailer/status/mailer_status_service.h"
#include "mailproc/events/event_scheduler_service.h"
#include "mailproc/jobs/job_threads_service.h"
#include "mailproc/scripts/script_runner_service.h"
#include "platform/win/clock.h"
#include "reader/mailops/area_select_dlg.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "reader/mainwnd/reader_layout.h"
#include "reader/migration/settings_migration.h"
#include "reader/reader_globals.h"

namespace reader {

namespace ui = platform::ui;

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
    if (!s.start_remote_receiver)
        s.start_remote_receiver = [](core::RemoteCommandSink* sink) { core::StartRemoteMonitorReceiver(sink); };
    if (!s.stop_remote_receiver)
        s.stop_remote_receiver = [] { core::StopRemoteMonitorReceiver(); };
    // The drop-down lies over the subject list: right of the side list, below the caption row.
    if (!s.select_area) {
        s.select_area = [](int mode) {
            const CMainReaderDlg* window = MainReaderWindow();
            ui::Rect anchor;
            if (window) {
                const ui::Rect side = window->ControlRect(ctl::kSideList);
                anchor = {0, 0, side.right, side.top};
            }
            return RunAreaSelection(mode == kAreaSelectDropDown, window, anchor);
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
