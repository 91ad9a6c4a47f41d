#include "mailproc/jobs/purge_status_service.h"

#include <atomic>
#include <mutex>

#include "core/logs/job_log.h"
#include "mailproc/jobs/not_built_status_window.h"

namespace mailproc {

namespace {

NotBuiltStatusWindow& StandIn()
{
    static NotBuiltStatusWindow service(core::kPurgerLog, "Purge status window");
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
