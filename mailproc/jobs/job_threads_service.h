#pragma once
// The job threads that the main window starts and asks about: the tosser, the purger and the nodelist
// compiler. Until their own rooms are built, the station runs with the stand-in of this room, which starts
// nothing and notes so once in the job's log.

namespace platform::win {
class JobMutex;
}

namespace mailproc {

class JobThreadsService
{
public:
    virtual ~JobThreadsService() = default;
    // The job mutex of the run, which the purger, the tosser and the outgoing mailer take before they touch
    // the message base or the line; the main window creates it at start-up and keeps it for the whole run.
    virtual void BindJobMutex(platform::win::JobMutex* job_mutex) = 0;
    // StartTosser: starts the tosser thread unless one runs.
    virtual void StartTosser() = 0;
    virtual bool TosserRunning() = 0;
    // StartPurger: unless a purge runs, waits 200 ms and starts the purger thread.
    virtual void StartPurger() = 0;
    virtual bool PurgerRunning() = 0;
    virtual bool NodelistCompilerRunning() = 0;
};

// The service of the run; nullptr puts the stand-in back.
JobThreadsService& JobThreads();
void SetJobThreadsService(JobThreadsService* service);

}  // namespace mailproc
