#include "mailproc/jobs/nodelist_status_service.h"

#include <atomic>
#include <mutex>

#include "core/logs/job_log.h"

namespace mailproc {

namespace {

// No window of this job is built into this program yet: what is asked of it is noted once in the job's log.
class NotBuiltNodelistStatus final : public JobStatusWindow
{
public:
    void Create(platform::ui::Dialog*) override { Note(); }
    platform::ui::Dialog* Window() override { return nullptr; }
    void RefreshStatus() override { Note(); }
    void AddLine(const std::string&) override { Note(); }
    void SetProgress(int, int) override { Note(); }
    void ToggleWindow() override { Note(); }
    void SaveWindowPos() override {}
    void Localize() override {}

private:
    void Note()
    {
        std::call_once(m_noted, [] { core::WriteLog(core::kNodelistLog, "Nodelist compiler status window: not available in this build"); });
    }
    std::once_flag m_noted;
};

NotBuiltNodelistStatus& StandIn()
{
    static NotBuiltNodelistStatus service;
    return service;
}

std::atomic<JobStatusWindow*> g_service{nullptr};

}  // namespace

JobStatusWindow& NodelistStatus()
{
    JobStatusWindow* service = g_service.load();
    return service ? *service : StandIn();
}

void SetNodelistStatusService(JobStatusWindow* service)
{
    g_service = service;
}

}  // namespace mailproc
