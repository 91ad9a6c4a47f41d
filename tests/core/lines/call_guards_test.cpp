#include "core/lines/dial_break.h"
#include "core/lines/ring_counter.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(RingSetting, Parsing)
{
    struct Case
    {
        const char* value;
        int rings;
        int seconds;
    };
    const Case cases[] = {{"3,10", 3, 10}, {" 1 , 5", 0, 0}, {" 1, 5", 1, 5}, {"2, 7", 2, 7},
                          {"", 0, 0},      {"x,1", 0, 0},    {"4", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const RingSetting s = ParseRingSetting(c.value);
        EXPECT_EQ(s.rings, c.rings);
        EXPECT_EQ(s.seconds, c.seconds);
    }
}

TEST(RingCounter, AnswersAtTheSetRing)
{
    const std::int64_t t0 = 1700000000;
    RingCounter counter;
    EXPECT_TRUE(counter.Ring(0, {1, 10}, t0));  // one ring: answered at once

    const RingSetting three{3, 10};
    EXPECT_FALSE(counter.Ring(1, three, t0));
    EXPECT_FALSE(counter.Ring(1, three, t0 + 5));
    EXPECT_TRUE(counter.Ring(1, three, t0 + 10));   // ten seconds apart still counts
    EXPECT_FALSE(counter.Ring(1, three, t0 + 12));  // after answering the count starts again

    EXPECT_FALSE(counter.Ring(2, three, t0));
    EXPECT_FALSE(counter.Ring(2, three, t0 + 5));
    EXPECT_FALSE(counter.Ring(2, three, t0 + 16));  // a longer pause restarts at 1
    EXPECT_FALSE(counter.Ring(2, three, t0 + 20));
    EXPECT_TRUE(counter.Ring(2, three, t0 + 25));

    EXPECT_FALSE(counter.Ring(3, three, t0));  // no such line
}

TEST(RingCounter, LinesCountApart)
{
    RingCounter counter;
    const RingSetting two{2, 10};
    EXPECT_FALSE(counter.Ring(0, two, 100));
    EXPECT_FALSE(counter.Ring(1, two, 101));
    EXPECT_TRUE(counter.Ring(0, two, 102));
    EXPECT_TRUE(counter.Ring(1, two, 103));
}

TEST(DialBreak, ThreeDialsInTenMinutes)
{
    const DialBreakSetting setting{true, 3, 600};
    DialBreak dials;
    std::int64_t now = 1700000000;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(dials.Allows(setting, now)) << i;
        ASSERT_TRUE(dials.Record(now));
        now += 120;
    }
    EXPECT_FALSE(dials.Allows(setting, now));  // the fourth check after three dials
    EXPECT_TRUE(dials.Latched());
    EXPECT_FALSE(dials.Allows(setting, now + 86400));  // latched: stays closed however long
    dials.Reset();
    EXPECT_EQ(dials.Count(), 0u);
    EXPECT_TRUE(dials.Allows(setting, now + 86400));
}

TEST(DialBreak, OnlyDialsWithinTheWindowCount)
{
    const DialBreakSetting setting{true, 3, 600};
    DialBreak dials;
    const std::int64_t t0 = 1700000000;
    ASSERT_TRUE(dials.Record(t0));
    ASSERT_TRUE(dials.Record(t0 + 500));
    ASSERT_TRUE(dials.Record(t0 + 700));
    EXPECT_TRUE(dials.Allows(setting, t0 + 800));  // the first lies 800 s back: two in the window
    ASSERT_TRUE(dials.Record(t0 + 900));
    EXPECT_FALSE(dials.Allows(setting, t0 + 950));

    DialBreak off;
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(off.Record(t0 + i));
    EXPECT_TRUE(off.Allows({false, 3, 600}, t0 + 10));  // the check switched off
    EXPECT_TRUE(off.Allows({true, 0, 600}, t0 + 10));   // no maximum set
}

TEST(DialBreak, TableGrowsPastItsFirstBlock)
{
    DialBreak dials;
    for (int i = 0; i < 2500; ++i)
        ASSERT_TRUE(dials.Record(1700000000 + i));
    EXPECT_EQ(dials.Count(), 2500u);
    EXPECT_FALSE(dials.Allows({true, 2000, 3600}, 1700002500));
}

}  // namespace
}  // namespace core
