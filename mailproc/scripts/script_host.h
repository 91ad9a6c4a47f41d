#pragma once
// What the script commands drive: the status windows, the reader and the extended search, the jobs and the
// mailer, the events, programs, sounds, the clock and the keyboard. The station's host reaches the services of
// the run; tests pass a recorder.

#include <string>
#include <vector>

#include "platform/win/clock.h"

namespace mailproc {

enum class ScriptWindow { Search, Mailer, Tosser, Purger, NlComp, Floating };

class ScriptHost
{
public:
    virtual ~ScriptHost() = default;

    // ---- windows
    virtual void ShowWindow(ScriptWindow window, bool show) = 0;
    // The mailer window with its queue (true) or its event log (false) in view.
    virtual void ShowMailerView(bool queue) = 0;
    virtual void MoveWindow(ScriptWindow window, int x, int y) = 0;
    virtual void StatusText(const std::string& text) = 0;
    // A notice for the milliseconds (the notice adds 400 of its own).
    virtual void Notice(const std::string& text, int milliseconds) = 0;
    // "Script Message" box, waited for.
    virtual void Message(const std::string& text) = 0;
    virtual void Beep() = 0;
    // A command of the main window or the extended search by its upper-case word (SORT_SENDER_INC, UPDATEDISPLAY,
    // EDITORSETTING with "HIDETAGLINES ON", SEARCHLOADQUERY with its file, ...); the command's result (1 go on).
    virtual int ReaderCommand(const std::string& word, const std::string& argument) = 0;

    // ---- jobs
    // The queue's selection replaced by these positions (from 0) and the queue called.
    virtual void CallQueue(const std::vector<int>& positions) = 0;
    virtual bool MailerBusy() = 0;
    virtual void StartTosser() = 0;
    virtual bool TosserRunning() = 0;
    virtual void StartPurger() = 0;
    virtual bool PurgerRunning() = 0;
    virtual void StartNodelistCompiler() = 0;
    virtual bool NodelistCompilerRunning() = 0;
    // CHECKNODELISTS and CHECKINBOUND on the calling thread.
    virtual void CheckNodelists() = 0;
    virtual void CheckInbound() = 0;
    virtual void RescanQueue() = 0;
    virtual void StartSearch() = 0;
    virtual bool SearchRunning() = 0;

    // ---- flow
    virtual platform::win::LocalTime Now() = 0;
    virtual void Sleep(int milliseconds) = 0;
    // EscapePressed: Escape pressed in our windows since the previous test; shift: Shift was held with it.
    virtual bool EscapePressed(bool* shift) = 0;
    // EXITVESK: the exit request and the scheduler's stop flag.
    virtual void RequestExit() = 0;
    // SYSTEM: the text through /bin/sh, waited for.
    virtual void RunShell(const std::string& command) = 0;
    // WINEXEC: the program of the words, not waited for.
    virtual void StartProgram(const std::vector<std::string>& argv) = 0;
    virtual void PlayWave(const std::string& path) = 0;
    virtual void RestartEvents() = 0;
    virtual void SetEventsOn(bool on) = 0;
    virtual void ResetEmergency() = 0;
    virtual void FlushFiles() = 0;
};

}  // namespace mailproc
