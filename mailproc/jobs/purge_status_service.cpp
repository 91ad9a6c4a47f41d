#include "mailproc/jobs/purge_status_service.h"

#include <mutex>

#include "core/logs/job_log.h"
#include "core/util/service_slot.h"
#include "mailproc/jobs/not_built_status_window.h"

namespace mailproc {

namespace {

struct NotBuiltPurgeWindow final : NotBuiltStatusWindow
{
    NotBuiltPurgeWindow() : NotBuiltStatusWindow(core::kPurgerLog, "Purge status window") {}
};

constinit core::ServiceSlot<JobStatusWindow, NotBuiltPurgeWindow> g_slot;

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
    return g_slot.Get();
}

void SetPurgeStatusService(JobStatusWindow* service)
{
    g_slot.Set(service);
}

}  // namespace mailproc
