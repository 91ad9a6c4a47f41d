#pragma once
// The incoming-call listener (`CallListenerThread`): for the whole run it watches the modem lines that take
// calls now (and the ISDN line), counts their rings and answers, runs the local BBS login, and gives the ports
// to an outgoing call for as long as that call holds them. Every wait ends early on its wake event, and the stop
// flag ends the thread; no thread is ever killed.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "mailer/listener/call_listener_service.h"
#include "mailer/listener/line_splitter.h"
#include "mailer/listener/listener_ports.h"
#include "mailer/listener/wake_event.h"

namespace mailer {

// The flags the listener shares with the user interface and the outgoing call.
struct ListenerFlags
{
    std::atomic<int> stop{0};
    std::atomic<int> hold_request{0};  // the outgoing call wants the ports; cleared once they are closed
    std::atomic<int> hold{0};          // the outgoing call has them; cleared by its end
    std::atomic<int> waiting{0};       // the ports are open for rings
    std::atomic<int> answering{0};     // an answered call or a BBS session runs
    std::atomic<int> accept{0};        // answer on this line + 1 now
    std::atomic<int> local_login{0};
    std::atomic<int> settings_changed{0};  // counts every save of the line settings
    std::atomic<int> error{0};             // shown by the mailer window
};

// What the listener runs: an answered call and the local BBS login.
struct ListenerActions
{
    std::function<void(int line, int flags)> answer;  // AnswerCall
    std::function<void()> local_login;                // the local BBS session
};

class CallListenerLoop
{
public:
    CallListenerLoop(ListenerPorts& ports, WakeEvent& wake, ListenerFlags& flags, ListenerActions actions);
    // The thread body; 77 at its end.
    int Run();

private:
    enum class PassEnd { Next, Stop };
    PassEnd Pass();
    // A modem line's port; false when it rests after an error or could not be opened now.
    bool OpenLine(int line);
    bool LineRests(int line);
    void Answer(int line, int kinds);
    void LocalLogin();
    bool Stopping() const { return m_flags.stop.load() != 0; }

    ListenerPorts& m_ports;
    WakeEvent& m_wake;
    ListenerFlags& m_flags;
    ListenerActions m_actions;
    LineSplitter m_splitter;
    int m_kinds = 0;
    bool m_prepared[2] = {false, false};
    // A port that would not open rests until its settings are saved: the settings' generation and the modem
    // file's time when it failed.
    struct Rest
    {
        bool resting = false;
        int generation = 0;
        long long file_time = 0;
    };
    Rest m_rest[2];
};

// The listener of the run.
class StationCallListener final : public CallListenerService
{
public:
    explicit StationCallListener(std::function<std::unique_ptr<ListenerPorts>()> make_ports = MakeStationListenerPorts,
                                 ListenerActions actions = {});
    ~StationCallListener() override;

    void Start(platform::ui::Dialog* main_window) override;
    void RequestStop() override;
    bool WaitForEnd(int milliseconds) override;
    bool AnsweredCallInProgress() override { return m_flags.answering.load() != 0; }
    void SetCapiCallAcception(int on) override;
    void AcceptCall(int modem) override;
    void RequestLocalLogin() override;
    bool WaitingOnLine() override { return m_flags.waiting.load() != 0; }
    void RequestHold() override;
    bool HoldAcknowledged() override { return m_flags.hold_request.load() == 0; }
    void ReleaseHold() override;
    // The line settings were saved: a port that rests after an error is tried again.
    void SettingsChanged();
    ListenerFlags& Flags() { return m_flags; }

private:
    std::function<std::unique_ptr<ListenerPorts>()> m_make_ports;
    ListenerActions m_actions;
    ListenerFlags m_flags;
    WakeEvent m_wake;
    std::mutex m_lock;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_ended{true};
};

// `SetCapiCallAcception` and `PollIsdnCall` of the run.
int SetCapiCallAcception(int on);
int PollIsdnCall();
bool CapiCallAcceptionOn();

}  // namespace mailer
