#include "platform/win/sync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

namespace pw = platform::win;

TEST(CriticalSection, RecursiveForItsHolderOnly)
{
    pw::CriticalSection cs;
    pw::CriticalSectionLock outer(cs);
    {
        pw::CriticalSectionLock inner(cs);  // the holder enters again
    }
    bool other_got_it = true;
    std::thread([&] { other_got_it = cs.TryEnter(); }).join();
    EXPECT_FALSE(other_got_it);
}

TEST(JobMutex, TimedWaitFailsWhileHeld)
{
    pw::JobMutex m;
    ASSERT_TRUE(m.Lock());
    ASSERT_TRUE(m.Lock(0));  // its owner takes it again
    bool got = true;
    std::thread([&] { got = m.Lock(10); }).join();
    EXPECT_FALSE(got);
    m.Unlock();
    m.Unlock();
    std::thread([&] {
        got = m.Lock(0);
        if (got)
            m.Unlock();
    }).join();
    EXPECT_TRUE(got);
}

TEST(Event, ManualAndAutoReset)
{
    pw::Event manual(true, false);
    EXPECT_FALSE(manual.Wait(0));
    manual.Set();
    EXPECT_TRUE(manual.Wait(0));
    EXPECT_TRUE(manual.Wait(0));  // stays set
    manual.Reset();
    EXPECT_FALSE(manual.Wait(0));

    pw::Event automatic(false, true);
    EXPECT_TRUE(automatic.Wait(0));
    EXPECT_FALSE(automatic.Wait(0));  // the one waiter took it
    automatic.Pulse();                // nobody waits: nothing is kept
    EXPECT_FALSE(automatic.Wait(0));
}

TEST(Event, PulseReleasesAWaitingThread)
{
    for (bool manual_reset : {true, false}) {
        SCOPED_TRACE(manual_reset);
        pw::Event e(manual_reset, false);
        std::atomic<bool> released{false};
        std::thread waiter([&] {
            EXPECT_TRUE(e.Wait());
            released = true;
        });
        while (!released) {
            e.Pulse();
            std::this_thread::yield();
        }
        waiter.join();
        EXPECT_FALSE(e.Wait(0));  // a pulse leaves the event reset
    }
}

TEST(Event, SetReleasesEveryWaiterOfAManualEvent)
{
    pw::Event e(true, false);
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            if (e.Wait())
                ++released;
        });
    e.Set();
    for (auto& t : waiters)
        t.join();
    EXPECT_EQ(released, 3);
}

}  // namespace
