// The one road out of the program: the questions for running jobs, the saved places, and the shut-down of
// the threads, lists and message base when the window goes away.
#include "reader/mainwnd/main_reader_dlg.h"

#include "core/catalog/show_message.h"
#include "core/dialogs/language_setting.h"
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
#include "mailer/listener/call_listener_service.h"
#include "mailer/status/mailer_status_service.h"
#include "mailproc/events/event_scheduler_service.h"
#include "mailproc/jobs/job_status_window.h"
#include "mailproc/jobs/job_threads_service.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "platform/win/file_system.h"
#include "reader/mainwnd/tosser_window.h"
#include "reader/reader_globals.h"

namespace reader {

namespace ui = platform::ui;

namespace {

constexpr int kEventSchedulerWaitMs = 7000;
constexpr int kListenerWaitMs = 1000;
constexpr int kPendingPurgeNoticeMs = 100;
// How long the shut-down waits for a job that holds the job mutex before it closes the message base.
constexpr std::uint32_t kJobMutexWaitMs = 10000;

}  // namespace

int CMainReaderDlg::ConfirmJobsAbort()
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

void CMainReaderDlg::SaveWindowPositions()
{
    core::ProfileWriteString(core::ProfileSection::Dialogs, kDialogKey, ui::FormatPlacement(GetWindowPlacement()),
                             false);
    m_services.nodelist_window->SaveWindowPos();
    m_services.mailer->SaveWindowPos();
    m_services.tosser_window->SaveWindowPos();
    m_services.purge_window->SaveWindowPos();
    for (ReaderWindow* window : m_services.reader_windows)
        window->SaveWindowPos();
}

void CMainReaderDlg::ExitCommand()
{
    if (!ConfirmJobsAbort())
        return;
    SaveWindowPositions();
    m_closing = true;
    EndDialog(ui::kIdCancel);
}

void CMainReaderDlg::OnClose()
{
    if (!ConfirmJobsAbort()) {
        m_closing = false;
        return;
    }
    SaveWindowPositions();
    m_closing = true;
    OnCancel();
}

void CMainReaderDlg::OnCancel()
{
    // Escape never ends the main window by itself: only a confirmed close does.
    if (m_closing)
        EndDialog(ui::kIdCancel);
}

void CMainReaderDlg::OnDestroy()
{
    using core::ProfileSection;
    // 1. Whether the toolbar column was shown.
    core::ProfileWriteInt(ProfileSection::Common, "LeftToolbar", m_toolbar_shown ? 1 : 0, false);
    // 2. The stop flags of the event scheduler, the timer and the listener.
    m_shutdown = true;
    KillTimer(kTimerId);
    m_services.events->RequestStop();
    m_services.listener->RequestStop();
    // 3., 4. The waits for the two threads. A thread that outlives its wait is left to the end of the process.
    if (!m_services.events->WaitForEnd(kEventSchedulerWaitMs))
        core::WriteLog(core::kEventsLog, "Event scheduler did not stop in time");
    if (!m_services.listener->WaitForEnd(kListenerWaitMs))
        core::WriteLog(core::kMailerLog, "Incoming-call listener did not stop in time");
    m_status_queue->Close();
    core::SetStatusReceiver(nullptr);
    // 5. The event list.
    (void)m_services.events->EventList().SaveList(mailproc::kEventListFile, 0);
    CleanUpAtExit();
}

void CMainReaderDlg::CleanUpAtExit()
{
    // A job started on demand may still work on the message base: it holds the job mutex while it does, so the
    // base is closed once it has let go (or after a bound, when a job hangs).
    const bool jobs_done = m_job_mutex.Lock(kJobMutexWaitMs);
    if (!jobs_done)
        core::WriteLog(core::kPurgerLog, "A job still holds the message base at exit");
    // 6. Areas that were locked while the purger came by.
    if (!core::PendingPurges().Empty()) {
        core::ShowNotice2("Purging remaining areas", "Сжатие оставшихся областей", kPendingPurgeNoticeMs);
        (void)core::DbPurgePendingAreas();
    }
    // 7. The final clean-up.
    core::SetScrollLockLed(false);
    (void)core::ResetDialBreak();
    core::ProfileWriteInt(core::ProfileSection::Common, "Scale", m_scale, false);
    (void)platform::win::DeleteFile("veskmail.prn");
    m_services.listener->SetCapiCallAcception(0);
    m_services.lines->IsdnRelease();
    core::DeleteNodelistLock();
    if (m_locked_area >= 0)
        (void)core::DbLockArea(m_locked_area, core::kUnlockAreaOperation);
    m_locked_area = -1;
    core::DbCloseAreas();
    core::DbCloseAreaFiles();
    if (jobs_done)
        m_job_mutex.Unlock();
    (void)core::StopRemoteLink();
    m_services.stop_remote_receiver();
    (void)core::PlaySoundEvent("APPLICATION_END", 0);

    // 8. Nothing of the run reaches this window any more; the windows it owns go with it.
    if (m_own_tosser) {
        if (ui::Dialog* window = m_own_tosser->Window())
            window->DestroyWindow();
    }
    core::SetSubjectListPort(nullptr);
    core::SetUserScriptRunner(nullptr);
    core::SetMailerWindow(nullptr);
    core::ClearLongLivedWindows();
    core::SetMainWindowLanguageHook({});
    if (ui::MainWindow() == this)
        ui::SetMainWindow(nullptr);
    SetMainReaderWindow(nullptr);
}

}  // namespace reader
