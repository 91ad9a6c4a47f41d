#pragma once
// The job threads: the nodelist compiler, the purger, the script runner, the outgoing mailer and the tosser,
// each started on demand on a thread of its own. A starter claims its job by one atomic test-and-set before the
// thread starts, so a second start while the job runs starts nothing; the thread lets the claim go at its end.
// The purger, the tosser and the mailer take the job mutex before they touch the message base or the line.

#include <memory>
#include <string>

#include "mailproc/jobs/job_host.h"

namespace platform::win {
class JobMutex;
}

namespace mailproc {

class JobThreadsService
{
public:
    virtual ~JobThreadsService() = default;
    // The job mutex of the run, which the main window creates at start-up and keeps for the whole run.
    virtual void BindJobMutex(platform::win::JobMutex* job_mutex) = 0;
    // The main window's side of the jobs; null when there is none.
    virtual void BindHost(std::shared_ptr<JobHost> host) = 0;

    // StartTosser: the tosser thread, unless a tosser runs.
    virtual void StartTosser() = 0;
    virtual bool TosserRunning() = 0;
    // StartPurger: unless a purge runs, waits 200 ms and starts the purger thread for every area.
    virtual void StartPurger() = 0;
    // The same for the one area of that index.
    virtual void StartAreaPurge(int index) = 0;
    virtual bool PurgerRunning() = 0;
    // The compile thread at idle priority; false when a compile runs.
    virtual bool StartNodelistCompiler() = 0;
    virtual bool NodelistCompilerRunning() = 0;
    // The script thread for the script of that full path; false when a script runs.
    virtual bool StartScript(const std::string& path) = 0;
    virtual bool ScriptRunning() = 0;
    // StartMailer: the outgoing mailer thread, when no mailer runs and the outbound queue is not empty.
    virtual void StartMailer() = 0;
    // The mailer busy flag: the outgoing mailer or a call of an event holds the line.
    virtual bool MailerBusy() = 0;

    // A job's claim for work that runs on the caller's own thread (an event that dials claims the mailer, a
    // script that compiles claims the compiler): false when the job runs already. Every true is let go with
    // ReleaseJob.
    virtual bool ClaimJob(Job job) = 0;
    virtual void ReleaseJob(Job job) = 0;
    // The busy sign of the job's button for such work, through the bound host (nothing without one).
    virtual void ShowJobBusy(Job job, bool busy) = 0;
};

// The service of the run: the station's job threads unless one was set; nullptr puts the station's back.
JobThreadsService& JobThreads();
void SetJobThreadsService(JobThreadsService* service);

}  // namespace mailproc
