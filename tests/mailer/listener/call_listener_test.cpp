#include "mailer/listener/call_listener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "core/lines/call_clock.h"
#include "core/lines/line_lists.h"
#include "core/lines/modem_settings.h"
#include "core/settings/profile_settings.h"
#include "mailer/status/session_status.h"
#include "platform/ui/testing.h"
#include "tests/mailer/support/emsi_station.h"

namespace {

// The virtual time of the ring counter and the line splitter, in seconds.
std::atomic<std::int64_t> g_now{1000000};
std::int64_t VirtualNow()
{
    return g_now.load();
}

// What the fake lines did and are to do, shared with the test.
struct FakeLines
{
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::pair<int, int>> rings;  // line, seconds after the previous ring
    std::vector<std::string> events;
    std::atomic<int> failing_line{0};
    bool open[2] = {false, false};

    void Add(const std::string& event)
    {
        {
            const std::lock_guard guard(lock);
            events.push_back(event);
        }
        changed.notify_all();
    }
    int Count(const std::string& event)
    {
        const std::lock_guard guard(lock);
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    // Waits until the event has happened that often; a bound so that a broken listener fails instead of hanging.
    bool WaitFor(const std::string& event, int times = 1)
    {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(60),
                                [&] { return std::count(events.begin(), events.end(), event) >= times; });
    }
    void Ring(int line, int after_seconds)
    {
        {
            const std::lock_guard guard(lock);
            rings.emplace_back(line, after_seconds);
        }
        changed.notify_all();
    }
};

// Waits of the listener take a hundredth of their time; rings come when the test gives them.
class FakePorts final : public mailer::ListenerPorts
{
public:
    explicit FakePorts(FakeLines& lines) : m_lines(lines) {}

    bool PrepareModem(int line, const core::ModemSettings&) override
    {
        m_lines.Add("prepare " + std::to_string(line));
        return true;
    }
    bool Open(int line, const core::ModemSettings&, std::string& error) override
    {
        if (line == m_lines.failing_line) {
            error = "busy";
            m_lines.Add("open failed " + std::to_string(line));
            return false;
        }
        {
            const std::lock_guard guard(m_lines.lock);
            m_lines.open[line - 1] = true;
        }
        m_lines.Add("open " + std::to_string(line));
        return true;
    }
    void CloseAll() override
    {
        const std::lock_guard guard(m_lines.lock);
        m_lines.open[0] = m_lines.open[1] = false;
    }
    mailer::RingWait WaitRing(mailer::WakeEvent& wake, int milliseconds) override
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds / 100);
        std::unique_lock guard(m_lines.lock);
        for (;;) {
            if (!m_lines.rings.empty()) {
                const auto [line, after] = m_lines.rings.front();
                m_lines.rings.pop_front();
                g_now += after;
                m_lines.events.push_back("ring " + std::to_string(line));
                m_lines.changed.notify_all();
                return {mailer::RingWaitEnd::Ring, line};
            }
            if (wake.Wait(0))
                return {mailer::RingWaitEnd::Woken, 0};
            if (std::chrono::steady_clock::now() >= until)
                return {mailer::RingWaitEnd::Timeout, 0};
            m_lines.changed.wait_for(guard, std::chrono::milliseconds(2));
        }
    }
    bool Pause(mailer::WakeEvent& wake, int milliseconds) override { return wake.Wait(milliseconds / 100); }
    std::int64_t NowSeconds() override { return g_now.load(); }

private:
    FakeLines& m_lines;
};

class CallListenerTest : public mailertest::EmsiStation
{
protected:
    void SetUp() override
    {
        EmsiStation::SetUp();
        core::SetCallClock(VirtualNow);
        platform::ui::testing::ClearBoxLog();
        for (int second = 0; second <= 1; ++second) {
            core::ModemSettings record = core::DefaultModemSettings();
            record.comPort = 50 + second;
            ASSERT_EQ(core::SaveModemConfig(second, record), core::ModemSaveResult::Saved);
        }
        SetIncomingTimes(0, 0, 0, 0);
        mailer::ListenerActions actions;
        actions.answer = [this](int line, int kinds) {
            m_lines.Add("answer " + std::to_string(line) + " " + std::to_string(kinds));
        };
        actions.local_login = [this] { m_lines.Add("local login"); };
        m_listener = std::make_unique<mailer::StationCallListener>(
            [this] { return std::make_unique<FakePorts>(m_lines); }, actions);
    }
    void TearDown() override
    {
        m_listener->RequestStop();
        EXPECT_TRUE(m_listener->WaitForEnd(60000));
        m_listener.reset();
        core::SetCallClock(nullptr);
        core::SetIncomingTimesList(core::CConfigList());
        EmsiStation::TearDown();
    }

    // Every day around the clock, EMSI and mailbox calls, on the devices given (bits 1 and 2); the line splitter
    // on for the devices of splitter.
    void SetIncomingTimes(int devices, int splitter, int minimum, int maximum)
    {
        core::CConfigList list;
        if (devices != 0)
            list.AddTail(std::string("00:00\t23:59\t") + ((devices & 1) ? "1" : "0") + "\t" +
                         ((devices & 2) ? "1" : "0") + "\t0\t1\t1\t1\t1\t1\t1\t1\t1\t1\t0\t0");
        list.INT3 = splitter;
        list.INT4 = minimum;
        list.INT5 = maximum;
        core::SetIncomingTimesList(list);
    }

    FakeLines m_lines;
    std::unique_ptr<mailer::StationCallListener> m_listener;
};

TEST_F(CallListenerTest, AManualAnswerWhileNoLineTakesCallsAnswersWithEveryCallKind)
{
    m_listener->Start(nullptr);
    EXPECT_FALSE(m_listener->WaitingOnLine());
    m_listener->AcceptCall(2);
    ASSERT_TRUE(m_lines.WaitFor("answer 2 4095"));
    // A login request that comes during an answered call is dropped with its end.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (m_listener->AnsweredCallInProgress() && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    m_listener->RequestLocalLogin();
    ASSERT_TRUE(m_lines.WaitFor("local login"));
    EXPECT_EQ(m_lines.Count("open 1") + m_lines.Count("open 2"), 0);
}

TEST_F(CallListenerTest, RingsCountedWithinTheirTimeAnswerTheLine)
{
    SetIncomingTimes(1, 0, 0, 0);  // the profile's default: 3 rings at most 10 seconds apart
    m_listener->Start(nullptr);
    ASSERT_TRUE(m_lines.WaitFor("open 1"));
    EXPECT_EQ(m_lines.Count("prepare 1"), 1);
    m_lines.Ring(1, 100);
    m_lines.Ring(1, 20);  // too late: counting starts again
    m_lines.Ring(1, 4);
    m_lines.Ring(1, 4);
    ASSERT_TRUE(m_lines.WaitFor("answer 1 3"));
    std::vector<std::string> order;
    {
        const std::lock_guard guard(m_lines.lock);
        for (const std::string& e : m_lines.events)
            if (e.rfind("ring", 0) == 0 || e.rfind("answer", 0) == 0)
                order.push_back(e);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"ring 1", "ring 1", "ring 1", "ring 1", "answer 1 3"}));
    EXPECT_TRUE(m_receiver.HasLine("Ring detected on 1st modem"));
    // The modem is prepared once for the run, however often its port opens.
    ASSERT_TRUE(m_lines.WaitFor("open 1", 2));
    EXPECT_EQ(m_lines.Count("prepare 1"), 1);
}

TEST_F(CallListenerTest, WithTheLineSplitterTheFirstRingAfterAPauseIsIgnored)
{
    SetIncomingTimes(2, 2, 3, 8);
    core::ProfileWriteString(static_cast<int>(core::ProfileSection::Incoming), "Modem2", "1,10", false);
    m_listener->Start(nullptr);
    ASSERT_TRUE(m_lines.WaitFor("open 2"));
    m_lines.Ring(2, 600);
    m_lines.Ring(2, 5);
    ASSERT_TRUE(m_lines.WaitFor("answer 2 3"));
    EXPECT_EQ(m_lines.Count("ring 2"), 2);
    EXPECT_TRUE(m_receiver.HasLine("Line-splitter enabled now for 2nd modem"));
    EXPECT_TRUE(m_receiver.HasLine("Line-splitter: timediff=5 Sec.=>OK, accepting call"));
}

TEST_F(CallListenerTest, TheOutgoingCallHoldsThePortsUntilItReleasesThem)
{
    // Without a running listener nobody holds the ports.
    m_listener->RequestHold();
    EXPECT_TRUE(m_listener->HoldAcknowledged());
    m_listener->ReleaseHold();

    SetIncomingTimes(3, 0, 0, 0);
    m_listener->Start(nullptr);
    ASSERT_TRUE(m_lines.WaitFor("open 2"));
    m_listener->RequestHold();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!m_listener->HoldAcknowledged() && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    ASSERT_TRUE(m_listener->HoldAcknowledged());
    EXPECT_FALSE(m_listener->WaitingOnLine());
    const int opened = m_lines.Count("open 1");
    {
        const std::lock_guard guard(m_lines.lock);
        EXPECT_FALSE(m_lines.open[0]);
        EXPECT_FALSE(m_lines.open[1]);
    }
    // A ring while the call holds the line is not the listener's.
    m_lines.Ring(1, 1);
    m_listener->ReleaseHold();
    ASSERT_TRUE(m_lines.WaitFor("ring 1"));
    EXPECT_GT(m_lines.Count("open 1"), opened);  // taken only once the port was the listener's again
}

TEST_F(CallListenerTest, APortThatWillNotOpenRestsUntilTheSettingsAreSaved)
{
    std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
    SetIncomingTimes(1, 0, 0, 0);
    m_lines.failing_line = 1;
    m_listener->Start(nullptr);
    ASSERT_TRUE(m_lines.WaitFor("open failed 1"));
    // Passes go on without the line: the user's answer request comes through and the port was not tried again.
    m_listener->AcceptCall(1);
    ASSERT_TRUE(m_lines.WaitFor("answer 1 4095"));
    m_listener->AcceptCall(1);
    ASSERT_TRUE(m_lines.WaitFor("answer 1 4095", 2));
    EXPECT_EQ(m_lines.Count("open failed 1"), 1);
    const auto boxes = platform::ui::testing::BoxLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("COM50"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(m_listener->Flags().error.load(), 1);

    m_lines.failing_line = 0;
    m_listener->SettingsChanged();
    ASSERT_TRUE(m_lines.WaitFor("open 1"));
}

// The window's incoming-call lamps: the first, the second modem, ISDN.
std::vector<int> IncomingLamps()
{
    using mailer::Lamp;
    return {mailer::LampWord(Lamp::Incoming1).load(), mailer::LampWord(Lamp::Incoming2).load(),
            mailer::LampWord(Lamp::Incoming3).load()};
}

// Waits (bounded) until the lamps show the words.
bool LampsBecome(const std::vector<int>& words)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (IncomingLamps() != words && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    return IncomingLamps() == words;
}

TEST_F(CallListenerTest, TheLampsShowTheWatchedLinesAndTheLocalLogin)
{
    const std::vector<int> off = {mailer::kLampOff, mailer::kLampOff, mailer::kLampOff};
    int login_lamp = -1;
    mailer::ListenerActions actions;
    actions.answer = [](int, int) {};
    actions.local_login = [this, &login_lamp] {
        login_lamp = mailer::LampWord(mailer::Lamp::BbsOrAnswered).load();
        m_lines.Add("local login");
    };
    m_listener =
        std::make_unique<mailer::StationCallListener>([this] { return std::make_unique<FakePorts>(m_lines); }, actions);

    SetIncomingTimes(2, 0, 0, 0);
    m_listener->Start(nullptr);
    EXPECT_TRUE(LampsBecome({mailer::kLampOff, mailer::kLampOn, mailer::kLampOff}));
    // The outgoing call's hold puts them out until it lets the lines go.
    m_listener->RequestHold();
    EXPECT_TRUE(LampsBecome(off));
    m_listener->ReleaseHold();
    EXPECT_TRUE(LampsBecome({mailer::kLampOff, mailer::kLampOn, mailer::kLampOff}));
    m_listener->RequestLocalLogin();
    ASSERT_TRUE(m_lines.WaitFor("local login"));
    m_listener->RequestStop();
    EXPECT_TRUE(m_listener->WaitForEnd(60000));
    EXPECT_EQ(login_lamp, mailer::kLampOn);
    EXPECT_EQ(mailer::LampWord(mailer::Lamp::BbsOrAnswered).load(), mailer::kLampOff);
    EXPECT_EQ(IncomingLamps(), off);
}

}  // namespace
