#include "mailproc/jobs/station_job_threads.h"

#include <atomic>

#include "core/sound/sound_events.h"
#include "mailer/queue/outbound_queue_service.h"
#include "mailproc/jobs/job_context.h"
#include "platform/win/clock.h"
#include "platform/win/thread_priority.h"

namespace mailproc {

namespace {

constexpr int kPurgeStartPauseMs = 200;

std::size_t Slot(Job job)
{
    return static_cast<std::size_t>(job);
}

// The host while the main window has bound none: the jobs run, nothing of a window is touched.
class NoHost final : public JobHost
{
public:
    void PurgeAreas(int, int) override {}
    void ReloadCurrentArea() override {}
    void SetJobBusy(Job, bool) override {}
    void ShowScriptWindow(bool) override {}
};

std::atomic<JobThreadsService*> g_service{nullptr};

}  // namespace

StationJobThreads::StationJobThreads(JobOptions options) : m_options(std::move(options))
{
    if (!m_options.sleep)
        m_options.sleep = [](int ms) { platform::win::SleepMs(static_cast<std::uint32_t>(ms < 0 ? 0 : ms)); };
    if (!m_options.sound)
        m_options.sound = [](const std::string& event) { (void)core::PlaySoundEvent(event, 0); };
}

StationJobThreads::~StationJobThreads()
{
    WaitForJobs();
}

void StationJobThreads::BindJobMutex(platform::win::JobMutex* job_mutex)
{
    m_job_mutex = job_mutex;
}

void StationJobThreads::BindHost(std::shared_ptr<JobHost> host)
{
    std::lock_guard lock(m_lock);
    m_host = std::move(host);
}

bool StationJobThreads::Running(Job job) const
{
    return m_claims[Slot(job)].load();
}

bool StationJobThreads::ClaimJob(Job job)
{
    return !m_claims[Slot(job)].exchange(true);
}

void StationJobThreads::ReleaseJob(Job job)
{
    m_claims[Slot(job)] = false;
}

void StationJobThreads::ShowJobBusy(Job job, bool busy)
{
    std::shared_ptr<JobHost> host;
    {
        std::lock_guard lock(m_lock);
        host = m_host;
    }
    if (host)
        host->SetJobBusy(job, busy);
}

int StationJobThreads::ExitCode(Job job) const
{
    return m_exit_codes[Slot(job)].load();
}

JobContext StationJobThreads::Context()
{
    JobContext context;
    platform::win::JobMutex* mutex = m_job_mutex.load();
    context.job_mutex = mutex ? mutex : &m_own_mutex;
    {
        std::lock_guard lock(m_lock);
        context.host = m_host;
    }
    if (!context.host)
        context.host = std::make_shared<NoHost>();
    context.sleep = m_options.sleep;
    context.sound = m_options.sound;
    context.jobs = this;
    return context;
}

void StationJobThreads::Launch(Job job, std::function<int(JobContext&)> body, bool idle_priority)
{
    JobContext context = Context();
    std::lock_guard lock(m_lock);
    std::thread& thread = m_threads[Slot(job)];
    // The job's previous thread let its claim go as its last step: it has ended, or is about to.
    if (thread.joinable())
        thread.join();
    thread = std::thread([this, job, body = std::move(body), context = std::move(context), idle_priority]() mutable {
        if (idle_priority)
            (void)platform::win::SetCurrentThreadIdle();
        int code = 0;
        try {
            code = body(context);
        } catch (...) {
            code = -1;  // a fault of ours; the job ends and may be started again
        }
        m_exit_codes[Slot(job)] = code;
        m_claims[Slot(job)] = false;
    });
}

void StationJobThreads::WaitForJobs()
{
    // A job may start another as it ends (the mailer starts the tosser): wait until a pass finds none.
    bool joined = true;
    while (joined) {
        joined = false;
        for (std::thread& slot : m_threads) {
            std::thread thread;
            {
                std::lock_guard lock(m_lock);
                thread = std::move(slot);
            }
            if (thread.joinable()) {
                thread.join();
                joined = true;
            }
        }
    }
}

void StationJobThreads::StartTosser()
{
    if (ClaimJob(Job::Tosser))
        Launch(Job::Tosser, [](JobContext& job) { return TosserThread(job); });
}

void StationJobThreads::StartPurger()
{
    StartAreaPurge(-1);
}

void StationJobThreads::StartAreaPurge(int index)
{
    if (!ClaimJob(Job::Purger))
        return;
    m_options.sleep(kPurgeStartPauseMs);
    Launch(Job::Purger, [index](JobContext& job) { return PurgerThread(job, index < 0 ? -1 : index); });
}

bool StationJobThreads::StartNodelistCompiler()
{
    if (!ClaimJob(Job::NodelistCompiler))
        return false;
    Launch(
        Job::NodelistCompiler, [](JobContext& job) { return NodelistCompileThread(job); }, true);
    return true;
}

bool StationJobThreads::StartScript(const std::string& path)
{
    if (!ClaimJob(Job::Script))
        return false;
    Launch(Job::Script, [path](JobContext& job) { return ScriptThread(job, path); });
    return true;
}

void StationJobThreads::StartMailer()
{
    if (!ClaimJob(Job::Mailer))
        return;
    if (mailer::OutboundQueue().Count() == 0) {
        ReleaseJob(Job::Mailer);
        return;
    }
    Launch(Job::Mailer, [](JobContext& job) { return MailerThread(job); });
}

JobThreadsService& JobThreads()
{
    if (JobThreadsService* service = g_service.load())
        return *service;
    // The station's own lives to the end of the process: jobs that still run at shut-down are not waited for.
    static auto* const station = new StationJobThreads();
    return *station;
}

void SetJobThreadsService(JobThreadsService* service)
{
    g_service.store(service);
}

}  // namespace mailproc
