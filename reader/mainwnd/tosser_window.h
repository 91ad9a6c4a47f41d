#pragma once
// The tosser's status window as the main window's job status window: created once at start-up, fed by the
// status commands, its Start button starting the tosser.

#include <memory>

#include "mailproc/jobs/job_status_window.h"

namespace mailproc {
class CTosserStatusDlg;
}

namespace reader {

class TosserWindow final : public mailproc::JobStatusWindow
{
public:
    // The main menu's entry that shows and hides the window; it carries the check mark while it is shown.
    static constexpr int kTosserWindowCommand = 32978;

    TosserWindow();
    ~TosserWindow() override;

    void Create(platform::ui::Dialog* owner) override;
    platform::ui::Dialog* Window() override;
    void RefreshStatus() override;
    void AddLine(const std::string& text) override;
    void SetProgress(std::int64_t position, std::optional<std::int64_t> maximum) override;
    void ToggleWindow() override;
    void SaveWindowPos() override;
    void Localize() override;

private:
    std::unique_ptr<mailproc::CTosserStatusDlg> m_window;
};

}  // namespace reader
