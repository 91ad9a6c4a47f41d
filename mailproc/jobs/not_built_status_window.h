#pragma once
// The stand-in of a job status window that this program does not build yet: it has no window, and what is asked
// of it is noted (once a run in the job's log).

#include <mutex>
#include <string>

#include "mailproc/jobs/job_status_window.h"

namespace mailproc {

class NotBuiltStatusWindow : public JobStatusWindow
{
public:
    NotBuiltStatusWindow(int log_kind, std::string title) : m_log(log_kind), m_title(std::move(title)) {}

    void Create(platform::ui::Dialog*) override { Note(); }
    platform::ui::Dialog* Window() override { return nullptr; }
    void RefreshStatus() override { Note(); }
    void AddLine(const std::string&) override { Note(); }
    void SetProgress(std::int64_t, std::optional<std::int64_t>) override { Note(); }
    void ToggleWindow() override { Note(); }
    void SaveWindowPos() override {}
    void Localize() override {}

private:
    void Note();

    int m_log;
    std::string m_title;
    std::once_flag m_noted;
};

}  // namespace mailproc
