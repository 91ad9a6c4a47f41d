#include "mailproc/jobs/purge_status_service.h"

#include <mutex>

namespace mailproc {

namespace {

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

}  // namespace mailproc
