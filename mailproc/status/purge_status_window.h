#pragma once
// The purge status window as the main window's job status window: created once at start-up, fed by the status
// commands, its menu entry checked while it is shown. The main window owns it.

#include <memory>

#include "mailproc/jobs/job_status_window.h"

namespace mailproc {

class CPurgeStatusDlg;

class PurgeStatusWindow final : public JobStatusWindow
{
public:
    PurgeStatusWindow();
    ~PurgeStatusWindow() override;

    void Create(platform::ui::Dialog* owner) override;
    platform::ui::Dialog* Window() override;
    void RefreshStatus() override;
    void AddLine(const std::string& text) override;
    void SetProgress(std::int64_t, std::optional<std::int64_t>) override {}
    void ToggleWindow() override;
    void SaveWindowPos() override;
    void Localize() override;

private:
    platform::ui::Dialog* m_owner = nullptr;
    std::unique_ptr<CPurgeStatusDlg> m_window;
};

}  // namespace mailproc
