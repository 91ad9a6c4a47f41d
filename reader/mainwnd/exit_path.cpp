#include "reader/mainwnd/exit_path.h"

#include "core/catalog/show_message.h"
#include "core/dialogs/notices.h"
#include "core/lines/dial_break.h"
#include "core/logs/job_log.h"
#include "core/logs/nodelist_lock.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/area_purge.h"
#include "core/remote/remote_link.h"
#include "core/settings/profile_settings.h"
#include "core/sound/sound_events.h"
#include "core/ui_helpers/window_helpers.h"
#include "mailer/lines/line_library_service.h"
#include "mailer/listener/call_listener_service.h"
#include "mailer/status/mailer_status_service.h"
#include "mailproc/events/event_scheduler_service.h"
#include "mailproc/jobs/job_status_window.h"
#include "mailproc/jobs/job_threads_service.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/win/file_system.h"
#include "platform/win/sync.h"
#include "reader/mainwnd/main_window_services.h"

namespace reader {

namespace ui = platform::ui;

namespace {

constexpr int kCountdownEnd = 10;
constexpr int kEventSchedulerWaitMs = 7000;
constexpr int kListenerWaitMs = 1000;
constexpr int kPendingPurgeNoticeMs = 100;
// How long the shut-down waits for a job that holds the job mutex before it closes the message base.
constexpr std::uint32_t kJobMutexWaitMs = 10000;

}  // namespace

int ExitPath::ConfirmJobsAbort()
{
    auto agreed = [](const char* key) { return core::ShowMessage(key) == ui::kIdYes; };
    if (m_services.jobs->NodelistCompilerRunning() && !agreed("DN_REALYABORTNL"))
        return 0;
    if (m_services.jobs->TosserRunning() && !agreed("DN_REALYABORTTOSS"))
        return 0;
    if (m_services.jobs->PurgerRunning() && !agreed("DN_REALYABORTPURGE"))
        return 0;
    if (m_services.events->EventRunning() && !agreed("DN_REALYABORTEVENT"))
        return 0;
    if (m_services.mailer->MailerBusy() && !m_services.listener->AnsweredCallInProgress() &&
        !agreed("DN_REALYABORTMAIL"))
        return 0;
    return 1;
}

void ExitPath::SaveWindowPositions()
{
    core::ProfileWriteString(core::ProfileSection::Dialogs, m_window.Key(),
                             ui::FormatPlacement(m_window.GetWindowPlacement()), false);
    m_services.nodelist_window->SaveWindowPos();
    m_services.mailer->SaveWindowPos();
    m_services.tosser_window->SaveWindowPos();
    m_services.purge_window->SaveWindowPos();
    for (ReaderWindow* window : {m_services.floating_toolbar, m_services.extended_search_window})
        if (window)
            window->SaveWindowPos();
}

bool ExitPath::ConfirmExit()
{
    if (!ConfirmJobsAbort())
        return false;
    SaveWindowPositions();
    m_closing = true;
    return true;
}

bool ExitPath::ConfirmClose()
{
    if (ConfirmExit())
        return true;
    m_closing = false;
    return false;
}

bool ExitPath::CountdownDue()
{
    if (m_countdown == 0 || ++m_countdown < kCountdownEnd)
        return false;
    m_countdown = 0;
    return true;
}

void ExitPath::BeginShutDown(bool toolbar_shown)
{
    core::ProfileWriteInt(core::ProfileSection::Common, "LeftToolbar", toolbar_shown ? 1 : 0, false);
    m_shut_down = true;
}

void ExitPath::StopRunThreads()
{
    m_services.events->RequestStop();
    m_services.listener->RequestStop();
    if (!m_services.events->WaitForEnd(kEventSchedulerWaitMs))
        core::WriteLog(core::kEventsLog, "Event scheduler did not stop in time");
    if (!m_services.listener->WaitForEnd(kListenerWaitMs))
        core::WriteLog(core::kMailerLog, "Incoming-call listener did not stop in time");
}

void ExitPath::CleanUp(int scale, const std::function<void()>& release_area)
{
    (void)m_services.events->EventList().SaveList(mailproc::kEventListFile, 0);
    // A job started on demand may still work on the message base: it holds the job mutex while it does, so the
    // base is closed once it has let go (or after a bound, when a job hangs).
    const bool jobs_done = m_job_mutex.Lock(kJobMutexWaitMs);
    if (!jobs_done)
        core::WriteLog(core::kPurgerLog, "A job still holds the message base at exit");
    // Areas that were locked while the purger came by.
    if (!core::PendingPurges().Empty()) {
        core::ShowNotice2("Purging remaining areas", "Сжатие оставшихся областей", kPendingPurgeNoticeMs);
        (void)core::DbPurgePendingAreas();
    }
    // The final clean-up.
    core::SetScrollLockLed(false);
    (void)core::ResetDialBreak();
    core::ProfileWriteInt(core::ProfileSection::Common, "Scale", scale, false);
    (void)platform::win::DeleteFile("veskmail.prn");
    m_services.listener->SetCapiCallAcception(0);
    m_services.lines->IsdnRelease();
    core::DeleteNodelistLock();
    if (release_area)
        release_area();
    for (ReaderWindow* window : {m_services.floating_toolbar, m_services.extended_search_window})
        if (window)
            window->StopWork();
    core::DbCloseAreas();
    core::DbCloseAreaFiles();
    if (jobs_done)
        m_job_mutex.Unlock();
    (void)core::StopRemoteLink();
    m_services.stop_remote_receiver();
    (void)core::PlaySoundEvent("APPLICATION_END", 0);
}

}  // namespace reader
