#pragma once
// The one road out of the program: the questions for running jobs, the saved window places, the closing flag
// that lets Escape end the window only after a confirmed close, the exit countdown a script asks for, and the
// shut-down of the threads, lists and message base when the window goes away.

#include <atomic>
#include <functional>

namespace platform::ui {
class Dialog;
}
namespace platform::win {
class JobMutex;
}

namespace reader {

struct MainWindowServices;

class ExitPath
{
public:
    // The window whose placement is saved; the job mutex that jobs hold while they work on the message base.
    ExitPath(platform::ui::Dialog& window, const MainWindowServices& services, platform::win::JobMutex& job_mutex)
        : m_window(window), m_services(services), m_job_mutex(job_mutex)
    {
    }

    // 1 when the user agrees to end every running job ("DN_REALYABORT..." for each, stopping at the first No),
    // else 0.
    int ConfirmJobsAbort();
    // The main window's placement under its dialog key, then the places of the run's other windows.
    void SaveWindowPositions();
    // The Exit command: the questions, then the places saved and the closing flag set; true when the window
    // is to end.
    bool ConfirmExit();
    // The close box: as Exit, but a declined question clears the closing flag.
    bool ConfirmClose();
    bool Closing() const { return m_closing; }

    // A script asks for the exit; the countdown runs with the timer (any thread).
    void RequestScriptExit() { m_countdown = 1; }
    // One tick of the countdown: true at its end (the tenth count), which also stops it.
    bool CountdownDue();

    // ---- the window goes away, in this order
    // `LeftToolbar` written; from now on the timer does nothing.
    void BeginShutDown(bool toolbar_shown);
    bool ShuttingDown() const { return m_shut_down; }
    // The stop requests of the event scheduler and the listener, and the waits for them (a thread that outlives
    // its wait is left to the end of the process).
    void StopRunThreads();
    // The event list saved; the pending purges run; `Scale` written, the lines, the nodelist lock, the shown area
    // (release_area), the message base and the remote link let go, once the jobs have let the base go.
    void CleanUp(int scale, const std::function<void()>& release_area);

private:
    platform::ui::Dialog& m_window;
    const MainWindowServices& m_services;
    platform::win::JobMutex& m_job_mutex;
    bool m_closing = false;
    // Shared with workers and scripts.
    std::atomic<bool> m_shut_down{false};
    std::atomic<int> m_countdown{0};
};

}  // namespace reader
