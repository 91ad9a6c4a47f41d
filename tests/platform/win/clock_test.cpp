#include "platform/win/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace pw = platform::win;

TEST(Clock, StandardBiasOfTheTimeZone)
{
    struct Case { const char* tz; int bias; };
    const Case cases[] = {
        {"UTC0", 0},
        {"MSK-3", -180},
        {"EST5EDT,M3.2.0,M11.1.0", 300},          // daylight saving left out
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", -600},   // summer in January
        {"IST-5:30", -330},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tz);
        setenv("TZ", c.tz, 1);
        EXPECT_EQ(pw::TimeZoneStandardBias(), c.bias);
    }
}

TEST(Clock, LocalTimeFields)
{
    setenv("TZ", "UTC0", 1);
    tzset();
    const auto t = pw::ToLocalTime(1700000000);  // 2023-11-14 22:13:20, a Tuesday
    EXPECT_EQ(t.year, 2023);
    EXPECT_EQ(t.month, 11);
    EXPECT_EQ(t.day, 14);
    EXPECT_EQ(t.day_of_week, 2);
    EXPECT_EQ(t.hour, 22);
    EXPECT_EQ(t.minute, 13);
    EXPECT_EQ(t.second, 20);
    const std::uint64_t a = pw::TickCount64();
    EXPECT_GE(pw::TickCount64(), a);
}

TEST(Clock, CountryCodeFromTheLocale)
{
    struct Case { const char* lc_all; const char* lang; int code; };
    const Case cases[] = {
        {"ru_RU.UTF-8", "", 7},
        {"", "de_DE.UTF-8", 49},
        {"", "de_AT.UTF-8", 43},  // the country, not the language
        {"ru", "", 7},
        {"", "en_US.UTF-8", 1},
        {"C", "ru_RU.UTF-8", 1},  // LC_ALL comes first
        {"", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lc_all) + "/" + c.lang);
        setenv("LC_ALL", c.lc_all, 1);
        unsetenv("LC_MESSAGES");
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(pw::CountryCode(), c.code);
    }
}

}  // namespace
