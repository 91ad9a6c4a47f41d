// The scheduler thread's body on the test's clock (one second of the clock per 100 ms wait step, so each step's
// time shows when it ran): the start pause, the pass over the events, the stop and restart flags ending every
// wait, and the pause while the setup dialog is open.
#include "mailproc/events/event_scheduler_thread.h"

#include <gtest/gtest.h>

#include "core/config/tab_fields.h"
#include "mailproc/events/event_flags.h"
#include "mailproc/events/event_scheduler_service.h"
#include "tests/mailproc/events/event_fakes.h"

namespace {

using eventsfix::EventLine;
using namespace mailproc;

constexpr std::int64_t kStart = 0x1000;

class Scheduler : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Flags(1);
        m_ports.now = kStart;
        // A disabled event does nothing at its step but store the step's time.
        m_list.List().AddTail(EventLine({{kEventName, "A"}}));
        m_list.List().AddTail(EventLine({{kEventName, "B"}}));
    }
    void TearDown() override { Flags(0); }
    static void Flags(int enabled)
    {
        EventFlags& f = EventManagerFlags();
        f.enabled = enabled;
        f.stop = 0;
        f.restart = 0;
        f.setup_open = 0;
    }
    // The clock follows the waits; at that wait step the action runs.
    void At(int sleep, std::function<void()> action)
    {
        m_actions[sleep] = std::move(action);
        m_ports.on_sleep = [this](int sleeps) {
            m_ports.now = kStart + sleeps;
            if (const auto it = m_actions.find(sleeps); it != m_actions.end())
                it->second();
        };
    }
    std::int64_t StepTime(int index)
    {
        return std::strtoll(m_list.List().GetItemField(index, kEventLastStep).c_str(), nullptr, 16);
    }

    EventList m_list;
    eventsfix::FakePorts m_ports;
    EventSequencer m_seq{m_list, m_ports};
    std::map<int, std::function<void()>> m_actions;
};

TEST_F(Scheduler, StepsEachEventOnceASecondAfterTheStartPauseAndEndsOnStop)
{
    At(75, [] { EventManagerFlags().stop = 1; });
    EXPECT_EQ(EventSchedulerThread(m_seq, m_ports), kEventSchedulerExitCode);
    EXPECT_EQ(EventManagerFlags().stop.load(), 0);
    // 3 s of start pause, then each pass: 1 s, A, 1 s, B, 1 s; stopped in the second pass before its B.
    EXPECT_EQ(StepTime(0), kStart + 70);
    EXPECT_EQ(StepTime(1), kStart + 50);
    EXPECT_EQ(m_ports.sleeps, 75);
}

TEST_F(Scheduler, StopEndsTheStartPauseAtOnce)
{
    At(4, [] { EventManagerFlags().stop = 1; });
    EXPECT_EQ(EventSchedulerThread(m_seq, m_ports), kEventSchedulerExitCode);
    EXPECT_EQ(m_ports.sleeps, 4);
    EXPECT_EQ(m_list.List().GetItemField(0, kEventLastStep), "");
}

TEST_F(Scheduler, RestartEndsEveryWaitAndStartsThePassAgain)
{
    At(5, [] { EventManagerFlags().restart = 1; });           // in the start pause
    m_actions[17] = [] { EventManagerFlags().restart = 1; };  // in the wait after A's first step
    m_actions[60] = [] { EventManagerFlags().stop = 1; };
    (void)EventSchedulerThread(m_seq, m_ports);
    EXPECT_EQ(EventManagerFlags().restart.load(), 0);
    // A at 15; the wait after it broken at 17: the pass starts again, 1 s, A at 27, 1 s, B at 37, 1 s, A at 47 ...
    EXPECT_EQ(StepTime(0), kStart + 57);
    EXPECT_EQ(StepTime(1), kStart + 37);
}

TEST_F(Scheduler, NoStepWhileEventsAreOffOrTheSetupIsOpen)
{
    EventManagerFlags().enabled = 0;
    At(60, [] { EventManagerFlags().stop = 1; });
    (void)EventSchedulerThread(m_seq, m_ports);
    EXPECT_EQ(m_list.List().GetItemField(0, kEventLastStep), "");

    EventManagerFlags().enabled = 1;
    EventManagerFlags().setup_open = 1;
    m_ports.sleeps = 0;
    m_actions.clear();
    m_actions[80] = [] { EventManagerFlags().stop = 1; };
    (void)EventSchedulerThread(m_seq, m_ports);
    EXPECT_EQ(m_list.List().GetItemField(0, kEventLastStep), "");
    // 3 s, then each pass: 1 s, the line, 1 s: at 4 s and 6 s; stopped at 8 s.
    EXPECT_EQ(std::count(m_ports.log.begin(), m_ports.log.end(), "Events sleeping while in setup .."), 2);
}

// The station's scheduler: its thread runs until the stop request, which every one of its waits notices.
TEST(StationScheduler, StartsOnceAndEndsOnTheStopRequest)
{
    EventManagerFlags().stop = 0;
    EventSchedulerService& scheduler = EventScheduler();
    scheduler.Start(nullptr);
    scheduler.Start(nullptr);  // a second start while it runs starts nothing
    EXPECT_FALSE(scheduler.EventRunning());
    scheduler.RequestStop();
    EXPECT_TRUE(scheduler.WaitForEnd(7000));
    EXPECT_EQ(EventManagerFlags().stop.load(), 0);  // cleared by the thread as it ended
    EventManagerFlags().enabled = 0;
}

}  // namespace
