#include "mailproc/jobs/purge_status_service.h"

#include <atomic>
#include <mutex>

#include "core/logs/job_log.h"

namespace mailproc {

namespace {

// No window of this job is built into this program yet: what is asked of it is noted once in the job's log.
class NotBuiltPurgeStatus final : public JobStatusWindow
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
        std::call_once(m_noted, [] { core::WriteLog(core::kPurgerLog, "Purge status window: not available in this build"); });
    }
    std::once_flag m_noted;
};

NotBuiltPurgeStatus& StandIn()
{
    static NotBuiltPurgeStatus service;
    return service;
}

std::atomic<JobStatusWindow*> g_service{nullptr};

struct SharedProgress
{
    std::mutex lock;
    PurgeProgress progress;
};

SharedProgress& Shared()
{
    static SharedProgress shared;
    return shared;
}

}  // namespace

void SetPurgeProgress(const PurgeProgress& progress)
{
    std::lock_guard lock(Shared().lock);
    Shared().progress = progress;
}

PurgeProgress GetPurgeProgress()
{
    std::lock_guard lock(Shared().lock);
    return Shared().progress;
}

JobStatusWindow& PurgeStatus()
{
    JobStatusWindow* service = g_service.load();
    return service ? *service : StandIn();
}

void SetPurgeStatusService(JobStatusWindow* service)
{
    g_service = service;
}

}  // namespace mailproc
