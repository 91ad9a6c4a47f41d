#pragma once
// The station's job threads (see job_threads_service.h). Each job kind has one thread at a time; the object joins
// the threads it started when it is destroyed. The waits of the jobs (the purge start's pause, the mailer's
// waits between calls) and the sounds go through the options, so tests run them on a fake clock.

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "mailproc/jobs/job_threads_service.h"
#include "platform/win/sync.h"

namespace mailproc {

struct JobContext;

struct JobOptions
{
    std::function<void(int milliseconds)> sleep;          // empty: the station's sleep
    std::function<void(const std::string& event)> sound;  // empty: PlaySoundEvent
};

class StationJobThreads final : public JobThreadsService
{
public:
    explicit StationJobThreads(JobOptions options = {});
    ~StationJobThreads() override;
    StationJobThreads(const StationJobThreads&) = delete;
    StationJobThreads& operator=(const StationJobThreads&) = delete;

    void BindJobMutex(platform::win::JobMutex* job_mutex) override;
    void BindHost(std::shared_ptr<JobHost> host) override;
    void StartTosser() override;
    bool TosserRunning() override { return Running(Job::Tosser); }
    void StartPurger() override;
    void StartAreaPurge(int index) override;
    bool PurgerRunning() override { return Running(Job::Purger); }
    bool StartNodelistCompiler() override;
    bool NodelistCompilerRunning() override { return Running(Job::NodelistCompiler); }
    bool StartScript(const std::string& path) override;
    bool ScriptRunning() override { return Running(Job::Script); }
    void StartMailer() override;
    bool MailerBusy() override { return Running(Job::Mailer); }
    bool ClaimJob(Job job) override;
    void ReleaseJob(Job job) override;
    void ShowJobBusy(Job job, bool busy) override;

    // Waits until every thread started so far has ended.
    void WaitForJobs();
    // The exit code of the job's last thread (0 before the first has ended).
    int ExitCode(Job job) const;

private:
    bool Running(Job job) const;
    JobContext Context();
    // Runs the body on the job's thread (claimed by the caller); the claim is let go when it returns.
    void Launch(Job job, std::function<int(JobContext&)> body, bool idle_priority = false);

    JobOptions m_options;
    platform::win::JobMutex m_own_mutex;  // until the run's mutex is bound
    std::atomic<platform::win::JobMutex*> m_job_mutex{nullptr};
    mutable std::mutex m_lock;  // the host and the thread handles
    std::shared_ptr<JobHost> m_host;
    std::array<std::atomic<bool>, kJobCount> m_claims{};
    std::array<std::atomic<int>, kJobCount> m_exit_codes{};
    std::array<std::thread, kJobCount> m_threads;
};

}  // namespace mailproc
