#pragma once
// The main window's side of the job threads: the purge of areas for the purge job, the reload of the shown area
// after a toss, the busy animation of the job buttons while their jobs work and the stop-script button. Whatever
// touches the window is posted to the user-interface thread and dropped once the window is gone, so no job waits
// for it.

#include <functional>
#include <memory>

#include "mailproc/jobs/job_host.h"

namespace reader {

class CMainReaderDlg;

class MainJobHost final : public mailproc::JobHost
{
public:
    // The window as long as it exists (null once it is gone).
    explicit MainJobHost(std::shared_ptr<CMainReaderDlg*> window) : m_window(std::move(window)) {}

    void PurgeAreas(int first, int last) override;
    void ReloadCurrentArea() override;
    void SetJobBusy(mailproc::Job job, bool busy) override;
    void ShowScriptWindow(bool shown) override;

private:
    // Runs the call later on the user-interface thread, unless the window is gone by then.
    void Post(std::function<void(CMainReaderDlg&)> call);

    std::shared_ptr<CMainReaderDlg*> m_window;
};

}  // namespace reader
