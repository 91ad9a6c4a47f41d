#include "core/address/online_times.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(NodelistTimeLetter, LocalTimeForSeveralBiases)
{
    struct Case
    {
        char letter;
        int bias;
        const char* want;
    };
    const Case cases[] = {
        {'A', 0, "00:00"},    {'a', 0, "00:30"},   {'X', 0, "23:00"},
        {'x', 0, "23:30"},    {'A', -60, "01:00"},  // one hour east of UTC
        {'a', -60, "01:30"},  {'X', -60, "00:00"},  // past midnight wraps to the next day
        {'W', -180, "01:00"},                       // Moscow
        {'A', 300, "19:00"},                        // five hours west: the previous evening, never a negative hour
        {'a', 300, "19:30"},  {'F', 300, "00:00"}, {'b', 330, "20:00"},  // half-hour zones
        {'A', -330, "05:30"}, {'Y', 0, ""},                              // outside the letters of the flag
        {'y', 0, ""},         {'@', 0, ""},        {'1', 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " bias " + std::to_string(c.bias));
        EXPECT_EQ(NodelistTimeLetter(c.letter, c.bias), c.want);
    }
}

TEST(GetOnlineTimes, FlagsTexts)
{
    struct Case
    {
        const char* flags;
        int bias;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"33600,CM,XA,V34", 0, "00:00", "23:59"},
        {"XA,CM,TAB", -60, "00:00", "23:59"},  // CM wins over a T flag
        {"33600,XA,TAa,V34", -60, "01:00", "01:30"},
        {"33600,XA,TEl", 0, "04:00", "11:30"},
        {"33600,XA,TeL", 300, "23:30", "06:00"},  // a window over midnight west of UTC
        {"33600,XA,TA", 0, "", ""},               // one letter only
        {"33600,XA,TAZ", 0, "", ""},              // second letter out of range
        {"TAB,XA", 0, "", ""},                    // a T flag counts only after a comma
        {"", 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        std::string from = "x";
        std::string to = "y";
        GetOnlineTimes(c.flags, from, to, c.bias);
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
    }
}

}  // namespace
}  // namespace core
