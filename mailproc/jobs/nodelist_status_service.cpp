#include "mailproc/jobs/nodelist_status_service.h"

#include "core/logs/job_log.h"
#include "core/util/service_slot.h"
#include "mailproc/jobs/not_built_status_window.h"

namespace mailproc {

namespace {

struct NotBuiltNodelistWindow final : NotBuiltStatusWindow
{
    NotBuiltNodelistWindow() : NotBuiltStatusWindow(core::kNodelistLog, "Nodelist compiler status window") {}
};

constinit core::ServiceSlot<JobStatusWindow, NotBuiltNodelistWindow> g_slot;

}  // namespace

JobStatusWindow& NodelistStatus()
{
    return g_slot.Get();
}

void SetNodelistStatusService(JobStatusWindow* service)
{
    g_slot.Set(service);
}

}  // namespace mailproc
