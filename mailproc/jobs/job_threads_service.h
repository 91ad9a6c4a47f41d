#pragma once
// The job threads that the main window starts and asks about: the tosser, the purger and the nodelist
// compiler. Until their own rooms are built, the station runs with the stand-in of this room, which starts
// nothing and notes so once in the job's log.

namespace mailproc {

class JobThreadsService
{
public:
    virtual ~JobThreadsService() = default;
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
