#include "mailproc/jobs/job_threads_service.h"

#include <atomic>
#include <mutex>

#include "core/logs/job_log.h"

namespace mailproc {

namespace {

// No job thread is built into this program yet: nothing runs, and a start request is noted in the job's log.
class NotBuiltJobThreads final : public JobThreadsService
{
public:
    void BindJobMutex(platform::win::JobMutex* job_mutex) override { m_job_mutex = job_mutex; }
    void StartTosser() override { Note(m_tosser, core::kTosserLog, "Tosser thread: not available in this build"); }
    bool TosserRunning() override { return false; }
    void StartPurger() override { Note(m_purger, core::kPurgerLog, "Purger thread: not available in this build"); }
    bool PurgerRunning() override { return false; }
    bool NodelistCompilerRunning() override { return false; }

private:
    static void Note(std::once_flag& once, int log, const char* line)
    {
        std::call_once(once, [&] { core::WriteLog(log, line); });
    }
    std::once_flag m_tosser;
    std::once_flag m_purger;
    std::atomic<platform::win::JobMutex*> m_job_mutex{nullptr};
};

NotBuiltJobThreads& StandIn()
{
    static NotBuiltJobThreads service;
    return service;
}

std::atomic<JobThreadsService*> g_service{nullptr};

}  // namespace

JobThreadsService& JobThreads()
{
    JobThreadsService* service = g_service.load();
    return service ? *service : StandIn();
}

void SetJobThreadsService(JobThreadsService* service)
{
    g_service = service;
}

}  // namespace mailproc
