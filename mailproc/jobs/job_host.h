#pragma once
// What the job threads ask of the main window: the purge of a range of areas, the reload of the shown area
// after a toss, the busy sign of a job's button and the script window. The main window binds its host at
// start-up; its calls that touch windows are carried to the user-interface thread without waiting, so a job
// never waits for the window (and a window that is gone is not called).

namespace mailproc {

enum class Job {
    NodelistCompiler,
    Purger,
    Script,
    Mailer,
    Tosser,
};
constexpr int kJobCount = 5;

class JobHost
{
public:
    virtual ~JobHost() = default;
    // PurgeAreas: the areas first .. last - 1, on the purge job's thread; the caller holds the job mutex.
    virtual void PurgeAreas(int first, int last) = 0;
    // After a toss: the shown area is filled again and the same mail selected, unless the window is busy with a
    // modal operation.
    virtual void ReloadCurrentArea() = 0;
    // The busy animation of the job's button (mailer, tosser, purger) while the job works.
    virtual void SetJobBusy(Job job, bool busy) = 0;
    // The script window (the stop-script button) while a script runs.
    virtual void ShowScriptWindow(bool shown) = 0;
};

}  // namespace mailproc
