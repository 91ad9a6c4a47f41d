#include "mailproc/jobs/job_threads_service.h"

#include <atomic>
#include <mutex>

#include "core/logs/job_log.h"
#include "core/util/service_slot.h"

namespace mailproc {

namespace {

// No job thread is built into this program yet: nothing runs, and a start request is noted in the job's log.
class NotBuiltJobThreads final : public JobThreadsService
{
public:
    void BindJobMutex(platform::win::JobMutex* job_mutex) override { m_job_mutex = job_mutex; }
    void StartTosser() override { core::NoteNotBuilt(m_tosser, core::kTosserLog, "Tosser thread"); }
    bool TosserRunning() override { return false; }
    void StartPurger() override { core::NoteNotBuilt(m_purger, core::kPurgerLog, "Purger thread"); }
    bool PurgerRunning() override { return false; }
    bool NodelistCompilerRunning() override { return false; }

private:
    std::once_flag m_tosser;
    std::once_flag m_purger;
    std::atomic<platform::win::JobMutex*> m_job_mutex{nullptr};
};

constinit core::ServiceSlot<JobThreadsService, NotBuiltJobThreads> g_slot;

}  // namespace

JobThreadsService& JobThreads()
{
    return g_slot.Get();
}

void SetJobThreadsService(JobThreadsService* service)
{
    g_slot.Set(service);
}

}  // namespace mailproc
