#pragma once
// A recording script host: every call as a line of text, a clock that moves on with the waits, and the answers
// of the busy tests and the keyboard under the test's control.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "mailproc/scripts/script_host.h"

namespace scriptsfix {

class RecordingHost final : public mailproc::ScriptHost
{
public:
    void ShowWindow(mailproc::ScriptWindow window, bool show) override
    {
        Add(std::string(show ? "show " : "hide ") + Name(window));
    }
    void ShowMailerView(bool queue) override { Add(queue ? "view queue" : "view events"); }
    void MoveWindow(mailproc::ScriptWindow window, int x, int y) override
    {
        Add("move " + Name(window) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    void StatusText(const std::string& text) override { status.push_back(text); }
    void Notice(const std::string& text, int ms) override { Add("notice " + std::to_string(ms) + " [" + text + "]"); }
    void Message(const std::string& text) override { Add("message [" + text + "]"); }
    void Beep() override { Add("beep"); }
    int ReaderCommand(const std::string& word, const std::string& argument) override
    {
        Add("reader " + word + (argument.empty() ? "" : " [" + argument + "]"));
        return 1;
    }
    void CallQueue(const std::vector<int>& positions) override
    {
        std::string line = "call queue";
        for (int p : positions)
            line += " " + std::to_string(p);
        Add(line);
    }
    bool MailerBusy() override { return Busy(mailer_busy); }
    void StartTosser() override { Add("start tosser"); }
    bool TosserRunning() override { return Busy(tosser_busy); }
    void StartPurger() override { Add("start purger"); }
    bool PurgerRunning() override { return Busy(purger_busy); }
    void StartNodelistCompiler() override { Add("start nlcomp"); }
    bool NodelistCompilerRunning() override { return Busy(nlcomp_busy); }
    void CheckNodelists() override { Add("check nodelists"); }
    void CheckInbound() override { Add("check inbound"); }
    void RescanQueue() override { Add("rescan"); }
    void StartSearch() override { Add("start search"); }
    bool SearchRunning() override { return Busy(search_busy); }
    platform::win::LocalTime Now() override { return now; }
    void Sleep(int ms) override
    {
        Add("sleep " + std::to_string(ms));
        if (on_sleep)
            on_sleep();
    }
    bool EscapePressed(bool* shift) override
    {
        const bool pressed = escape;
        if (shift)
            *shift = escape_shift;
        escape = false;
        return pressed;
    }
    void RequestExit() override { Add("exit"); }
    void RunShell(const std::string& command) override { Add("shell [" + command + "]"); }
    void StartProgram(const std::vector<std::string>& argv) override
    {
        std::string line = "program";
        for (const auto& a : argv)
            line += " [" + a + "]";
        Add(line);
    }
    void PlayWave(const std::string& path) override { Add("wave [" + path + "]"); }
    void RestartEvents() override { Add("restart events"); }
    void SetEventsOn(bool on) override { Add(on ? "events on" : "events off"); }
    void ResetEmergency() override { Add("reset emergency"); }
    void FlushFiles() override { Add("flush"); }

    void Add(const std::string& line)
    {
        calls.push_back(line);
        if (on_call)
            on_call(line);
    }
    static std::string Name(mailproc::ScriptWindow w)
    {
        const char* names[] = {"search", "mailer", "tosser", "purger", "nlcomp", "floating"};
        return names[static_cast<int>(w)];
    }
    // Busy for as many tests as the counter says.
    static bool Busy(int& counter)
    {
        if (counter <= 0)
            return false;
        --counter;
        return true;
    }

    std::vector<std::string> calls, status;
    platform::win::LocalTime now;
    std::function<void()> on_sleep;
    std::function<void(const std::string&)> on_call;
    int mailer_busy = 0, tosser_busy = 0, purger_busy = 0, nlcomp_busy = 0, search_busy = 0;
    bool escape = false, escape_shift = false;
};

}  // namespace scriptsfix
