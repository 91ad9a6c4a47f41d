#pragma once
// A status dialog as one of the main window's job status windows: created once for its owner (a new owner gets a
// new window), fed by the status commands, its main-menu entry (the dialog's kMenuEntry) checked while it is
// shown. The main window owns it.

#include <memory>

#include "mailproc/jobs/job_status_window.h"
#include "mailproc/status/status_window_visibility.h"

namespace mailproc {

template <class StatusDialog> class StatusWindowAdapter final : public JobStatusWindow
{
public:
    void Create(platform::ui::Dialog* owner) override
    {
        if (m_window && m_owner == owner)
            return;
        m_window.reset();
        m_owner = owner;
        m_window = std::make_unique<StatusDialog>();
        m_window->visibility_changed = StatusWindowVisibility(owner, StatusDialog::kMenuEntry);
        m_window->Create(owner);
    }
    platform::ui::Dialog* Window() override { return m_window.get(); }
    void RefreshStatus() override
    {
        if constexpr (requires(StatusDialog & w) { w.RefreshStatus(); }) {
            if (m_window)
                m_window->RefreshStatus();
        }
    }
    void AddLine(const std::string& text) override
    {
        if (m_window)
            m_window->AddLine(text);
    }
    void SetProgress(std::int64_t, std::optional<std::int64_t>) override {}
    void ToggleWindow() override
    {
        if (m_window)
            m_window->ShowStatusWindow(!m_window->IsWindowVisible());
    }
    void SaveWindowPos() override
    {
        if (m_window)
            m_window->SaveWindowPos();
    }
    void Localize() override
    {
        if (m_window)
            m_window->Localize();
    }

private:
    platform::ui::Dialog* m_owner = nullptr;
    std::unique_ptr<StatusDialog> m_window;
};

}  // namespace mailproc
