#include "mailer/listener/call_listener.h"

#include <chrono>
#include <condition_variable>

#include "core/catalog/show_message.h"
#include "core/lines/incoming_times.h"
#include "core/lines/isdn_msns.h"
#include "core/lines/line_lists.h"
#include "core/lines/ring_counter.h"
#include "core/logs/mailer_log.h"
#include "mailer/answer/answer_call.h"
#include "mailer/answer/wait_for_call.h"
#include "mailer/bbs/bbs_session.h"
#include "mailer/status/session_status.h"
#include "platform/serial/isdn.h"
#include "platform/ui/message_box.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

// The window's incoming-call lamps: on for each line the listener watches for rings, off for the others.
void ShowWatchedLines(int modems, bool isdn)
{
    for (const int line : {kAnswerModem1, kAnswerModem2})
        LampWord(IncomingLamp(line)) = (modems & line) != 0 ? kLampOn : kLampOff;
    LampWord(IncomingLamp(kAnswerIsdn)) = isdn ? kLampOn : kLampOff;
}

void ClearLineIndicators()
{
    ShowWatchedLines(0, false);
}

constexpr int kListenerEnd = 77;
constexpr int kStartPauseMs = 2000;
constexpr int kHoldPauseMs = 1000;
constexpr int kIdlePauseMs = 10000;
constexpr int kPrepareFailPauseMs = 2000;
constexpr int kSettlePauseMs = 3000;
constexpr int kRingWaitMs = 10000;
constexpr int kIsdnStepMs = 500;

std::atomic<int> g_capi_on{0};
std::atomic<int> g_isdn_polling{0};

long long ModemFileTime(int line)
{
    platform::win::FileInfo info;
    if (platform::win::GetFileInfo(core::ModemConfigPath(line == 2 ? 1 : 0), info) != platform::win::FileError::None)
        return 0;
    return static_cast<long long>(info.modified);
}

}  // namespace

int SetCapiCallAcception(int on)
{
    if ((on != 0) == (g_capi_on.load() != 0))
        return 1;
    if (on == 0) {
        (void)platform::serial::IsdnListen(0);
        platform::serial::IsdnRelease();
        g_capi_on.store(0);
        return 1;
    }
    if (core::LoadIsdnMsns() == 0) {
        (void)core::ShowMessage("E_MSNSETUWR");
        return 0;
    }
    platform::serial::IsdnSetAbortCallback([] { return MailerAbortState().load() == kAbortRequested ? 1 : 0; });
    if (platform::serial::IsdnRegister() == 0) {
        core::MailerLogLine("Call Acception: Cannot register CAPI!");
        return 0;
    }
    (void)platform::serial::IsdnListen(4);
    g_capi_on.store(1);
    return 1;
}

bool CapiCallAcceptionOn()
{
    return g_capi_on.load() != 0;
}

int PollIsdnCall()
{
    if (g_capi_on.load() == 0)
        return 0;
    g_isdn_polling.store(1);
    const int call = platform::serial::IsdnPollIncoming(0);
    g_isdn_polling.store(0);
    return call;
}

CallListenerLoop::CallListenerLoop(ListenerPorts& ports, WakeEvent& wake, ListenerFlags& flags, ListenerActions actions)
    : m_ports(ports), m_wake(wake), m_flags(flags), m_actions(std::move(actions))
{
    if (!m_actions.answer)
        m_actions.answer = [this](int line, int kinds) { AnswerCall(line, kinds, [this] { return Stopping(); }); };
    if (!m_actions.local_login)
        m_actions.local_login = [] { (void)RunLocalBbsLogin(); };
}

int CallListenerLoop::Run()
{
    if (m_ports.Pause(m_wake, kStartPauseMs) && Stopping())
        return kListenerEnd;
    while (!Stopping() && Pass() == PassEnd::Next) {
    }
    m_flags.waiting.store(0);
    ClearLineIndicators();
    m_ports.CloseAll();
    return kListenerEnd;
}

void CallListenerLoop::Answer(int line, int kinds)
{
    m_flags.answering.store(1);
    try {
        if (line == kAnswerIsdn)
            platform::serial::IsdnBeginIncoming();
        m_actions.answer(line, kinds);
        if (line == kAnswerIsdn) {
            platform::serial::IsdnEndIncoming();
            (void)platform::serial::IsdnHangUp();
        }
    } catch (const std::exception&) {
        if (line == kAnswerIsdn) {
            m_ports.Pause(m_wake, 500);
            core::MailerLogLine("SEH: incoming_emsi_session() failed");
            platform::serial::IsdnRelease();
            g_capi_on.store(0);
        }
    }
    m_flags.local_login.store(0);
    m_flags.answering.store(0);
}

void CallListenerLoop::LocalLogin()
{
    m_flags.local_login.store(0);
    m_flags.answering.store(1);
    LampWord(Lamp::BbsOrAnswered) = kLampOn;
    m_actions.local_login();  // it logs its end
    LampWord(Lamp::BbsOrAnswered) = kLampOff;
    m_flags.answering.store(0);
}

bool CallListenerLoop::LineRests(int line)
{
    Rest& rest = m_rest[line - 1];
    if (!rest.resting)
        return false;
    if (rest.generation == m_flags.settings_changed.load() && rest.file_time == ModemFileTime(line))
        return true;
    rest.resting = false;
    m_flags.error.store(0);
    return false;
}

bool CallListenerLoop::OpenLine(int line)
{
    core::ModemSettings record;
    if (core::LoadModemConfig(line == 2 ? 1 : 0, &record) == 0) {
        (void)core::ShowMessage("E_FMCGIO", line - 1, 0);
        m_flags.error.store(1);
        m_rest[line - 1] = {true, m_flags.settings_changed.load(), ModemFileTime(line)};
        return false;
    }
    if (!m_prepared[line - 1]) {
        if (!m_ports.PrepareModem(line, record)) {
            platform::ui::MessageBeep();
            return false;
        }
        m_prepared[line - 1] = true;
    }
    std::string error;
    if (!m_ports.Open(line, record, error)) {
        // One message; the line then rests until its settings are saved.
        (void)core::ShowMessage(line == 1 ? "E_CAOPCPP" : "E_CAOPCPS", "COM" + std::to_string(record.comPort), 0);
        core::MailerLogLine("Cannot open COM" + std::to_string(record.comPort) + ": " + error);
        m_flags.error.store(1);
        m_rest[line - 1] = {true, m_flags.settings_changed.load(), ModemFileTime(line)};
        return false;
    }
    return true;
}

CallListenerLoop::PassEnd CallListenerLoop::Pass()
{
    // Saved incoming times count as changed line settings: a resting line is tried again.
    if (core::TakeIncomingTimesChanged())
        m_flags.settings_changed.fetch_add(1);
    // a. The outgoing call holds the ports: the request is acknowledged (the ports are closed here).
    while (m_flags.hold_request.load() != 0 || m_flags.hold.load() != 0) {
        m_flags.waiting.store(0);
        ClearLineIndicators();
        m_flags.hold_request.store(0);
        m_wake.Reset();
        if (Stopping())
            return PassEnd::Stop;
        if (m_flags.hold.load() == 0)
            break;
        (void)m_ports.Pause(m_wake, kHoldPauseMs);
    }
    if (Stopping())
        return PassEnd::Stop;

    // b. Which lines take calls now, and for what.
    int devices = 0;
    (void)core::CheckIncomingTimes(&devices, &m_kinds);
    (void)SetCapiCallAcception((devices & core::kIncomingIsdn) != 0 ? 1 : 0);
    const bool isdn = CapiCallAcceptionOn();
    int modems = devices & (core::kIncomingModem1 | core::kIncomingModem2);
    for (int line = 1; line <= 2; ++line) {
        if ((modems & line) != 0 && LineRests(line))
            modems &= ~line;
    }

    // c. Nothing takes calls: only the user's requests.
    m_wake.Reset();
    if (modems == 0 && !isdn) {
        m_flags.waiting.store(0);
        ClearLineIndicators();
        const int accept = m_flags.accept.exchange(0);
        if (accept == 0 && m_flags.local_login.load() == 0 && m_flags.hold_request.load() == 0)
            (void)m_ports.Pause(m_wake, kIdlePauseMs);
        if (Stopping())
            return PassEnd::Stop;
        const int later = accept != 0 ? accept : m_flags.accept.exchange(0);
        if (later != 0)
            Answer(later - 1, kCallKindsAll);
        else if (m_flags.local_login.load() != 0)
            LocalLogin();
        return PassEnd::Next;
    }

    // d. The ports of the lines that take calls.
    m_flags.waiting.store(1);
    for (int line = 1; line <= 2; ++line) {
        if ((modems & line) != 0 && !OpenLine(line)) {
            modems &= ~line;
            if (m_rest[line - 1].resting)
                continue;
            m_ports.CloseAll();
            m_flags.waiting.store(0);
            ClearLineIndicators();
            (void)m_ports.Pause(m_wake, kPrepareFailPauseMs);
            return PassEnd::Next;
        }
    }
    ShowWatchedLines(modems, isdn);
    if (m_ports.Pause(m_wake, kSettlePauseMs)) {
        m_ports.CloseAll();
        m_flags.waiting.store(0);
        if (Stopping())
            return PassEnd::Stop;
        if (const int accept = m_flags.accept.exchange(0); accept != 0)
            Answer(accept - 1, kCallKindsAll);
        else if (m_flags.local_login.load() != 0)
            LocalLogin();
        return PassEnd::Next;  // a hold request is acknowledged at the start of the pass
    }

    // e. Rings, the event, an ISDN call or the time-out.
    const LineSplitterSetup splitter = CurrentLineSplitterSetup();
    RingWait got;
    bool isdn_call = false;
    int left = kRingWaitMs;
    for (;;) {
        const int step = isdn ? kIsdnStepMs : left;
        got = modems != 0 ? m_ports.WaitRing(m_wake, step)
                          : RingWait{m_ports.Pause(m_wake, step) ? RingWaitEnd::Woken : RingWaitEnd::Timeout, 0};
        if (got.end == RingWaitEnd::Ring && m_splitter.Check(got.line, splitter, m_ports.NowSeconds()))
            continue;
        if (got.end != RingWaitEnd::Timeout)
            break;
        if (!isdn)
            break;
        if (PollIsdnCall() != 0) {
            isdn_call = true;
            break;
        }
        left -= kIsdnStepMs;
        if (left <= 0)
            break;
    }

    // f. The ports go back.
    m_ports.CloseAll();
    m_flags.waiting.store(0);
    if (Stopping())
        return PassEnd::Stop;
    if (isdn_call) {
        core::MailerLogLine("Ring detected on ISDN Port");
        Answer(kAnswerIsdn, m_kinds);
        return PassEnd::Next;
    }
    if (const int accept = m_flags.accept.exchange(0); accept != 0) {
        Answer(accept - 1, kCallKindsAll);
        return PassEnd::Next;
    }
    if (m_flags.hold_request.load() != 0)
        return PassEnd::Next;

    // g. What ended the wait.
    if (m_flags.local_login.load() != 0) {
        LocalLogin();
        return PassEnd::Next;
    }
    if (got.end != RingWaitEnd::Ring)
        return PassEnd::Next;
    core::MailerLogLine(got.line == 1 ? "Ring detected on 1st modem" : "Ring detected on 2nd modem");
    if (core::CheckRingCount(got.line - 1) != 0)
        Answer(got.line, m_kinds);
    return PassEnd::Next;
}

StationCallListener::StationCallListener(std::function<std::unique_ptr<ListenerPorts>()> make_ports,
                                         ListenerActions actions)
    : m_make_ports(std::move(make_ports)), m_actions(std::move(actions))
{
}

StationCallListener::~StationCallListener()
{
    RequestStop();
    if (m_thread.joinable()) {
        if (m_ended.load())
            m_thread.join();
        else
            m_thread.detach();
    }
}

void StationCallListener::Start(platform::ui::Dialog*)
{
    const std::lock_guard lock(m_lock);
    if (m_running.load())
        return;
    if (m_thread.joinable())
        m_thread.join();
    m_flags.stop.store(0);
    m_wake.Reset();
    m_running.store(true);
    m_ended.store(false);
    m_thread = std::thread([this] {
        {
            const std::unique_ptr<ListenerPorts> ports = m_make_ports();
            CallListenerLoop loop(*ports, m_wake, m_flags, m_actions);
            (void)loop.Run();
        }
        m_running.store(false);
        m_ended.store(true);
    });
}

void StationCallListener::RequestStop()
{
    m_flags.stop.store(1);
    m_wake.Signal();
}

bool StationCallListener::WaitForEnd(int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!m_ended.load()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::lock_guard lock(m_lock);
    if (m_thread.joinable())
        m_thread.join();
    return true;
}

void StationCallListener::SetCapiCallAcception(int on)
{
    (void)mailer::SetCapiCallAcception(on);
}

void StationCallListener::AcceptCall(int modem)
{
    if (modem != 1 && modem != 2)
        return;
    m_flags.accept.store(modem + 1);
    m_wake.Signal();
}

void StationCallListener::RequestLocalLogin()
{
    m_flags.local_login.store(1);
    m_wake.Signal();
}

void StationCallListener::RequestHold()
{
    m_flags.hold.store(1);
    // Without a running listener nobody holds the ports: the hold stands at once.
    if (m_running.load())
        m_flags.hold_request.store(1);
    m_wake.Signal();
}

void StationCallListener::ReleaseHold()
{
    m_flags.hold_request.store(0);
    m_flags.hold.store(0);
    m_wake.Signal();
}

void StationCallListener::SettingsChanged()
{
    m_flags.settings_changed.fetch_add(1);
    m_wake.Signal();
}

}  // namespace mailer
