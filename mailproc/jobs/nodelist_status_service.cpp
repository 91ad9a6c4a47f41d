#include "mailproc/jobs/nodelist_status_service.h"

#include <atomic>
#include <mutex>

#include "core/logs/job_log.h"
#include "mailproc/jobs/not_built_status_window.h"

namespace mailproc {

namespace {

NotBuiltStatusWindow& StandIn()
{
    static NotBuiltStatusWindow service(core::kNodelistLog, "Nodelist compiler status window");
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
