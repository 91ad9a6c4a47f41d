#include "reader/mainwnd/main_job_host.h"

#include "platform/ui/ui_thread.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "reader/mainwnd/reader_layout.h"
#include "reader/reading/purge_loop.h"

namespace reader {

namespace {

// The toolbar button of a job, 0 for a job without one.
int JobButton(mailproc::Job job)
{
    switch (job) {
    case mailproc::Job::Mailer: return ctl::kMailerJob;
    case mailproc::Job::Tosser: return ctl::kTosserJob;
    case mailproc::Job::Purger: return ctl::kPurgerJob;
    default: return 0;
    }
}

}  // namespace

void MainJobHost::Post(std::function<void(CMainReaderDlg&)> call)
{
    platform::ui::PostToUiThread([window = m_window, call = std::move(call)] {
        if (*window)
            call(**window);
    });
}

void MainJobHost::PurgeAreas(int first, int last)
{
    reader::PurgeAreas(first, last);
}

void MainJobHost::ReloadCurrentArea()
{
    Post([](CMainReaderDlg& w) { w.Reader().ReloadAfterToss(); });
}

void MainJobHost::SetJobBusy(mailproc::Job job, bool busy)
{
    const int button = JobButton(job);
    if (button == 0)
        return;
    // The button plays its busy animation while the job works; after it, the first frame waits hidden.
    Post([button, busy](CMainReaderDlg& w) {
        CIconButton* icon = w.Toolbar().JobButton(button);
        if (!icon)
            return;
        if (busy) {
            icon->PlayAnimation(0, -1, -1);
        } else {
            (void)icon->StopAnimation();
            (void)icon->SeekAnimation(0);
        }
    });
}

void MainJobHost::ShowScriptWindow(bool shown)
{
    // The button says "wait" while a stop is asked for; a script that has ended waits for nothing.
    if (!shown)
        Post([](CMainReaderDlg& w) { w.SetText(ctl::kStopScript, ""); });
}

}  // namespace reader
