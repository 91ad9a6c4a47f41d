#include "platform/win/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

namespace pw = platform::win;

TEST(Clock, StandardBiasOfTheTimeZone)
{
    struct Case
    {
        const char* tz;
        int bias;
    };
    const Case cases[] = {
        {"UTC0", 0},
        {"MSK-3", -180},
        {"EST5EDT,M3.2.0,M11.1.0", 300},         // daylight saving left out
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", -600},  // summer in January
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

TEST(Clock, LocalTimeBackToSeconds)
{
    setenv("TZ", "MSK-3", 1);
    tzset();
    const auto t = pw::ToLocalTime(1700000000);
    EXPECT_EQ(t.hour, 1);  // 22:13:20 UTC is 01:13:20 the next day in Moscow
    EXPECT_EQ(pw::LocalTimeToSeconds(t), 1700000000);
    pw::LocalTime carried = t;
    carried.day += 31;  // out of range: carries into the next month
    carried.second += 60;
    EXPECT_EQ(pw::LocalTimeToSeconds(carried), 1700000000 + 31 * 86400 + 60);
    // Daylight saving follows the date: noon in July and in January are both noon local time.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    pw::LocalTime summer{.year = 2023, .month = 7, .day = 1, .hour = 12};
    EXPECT_EQ(pw::LocalTimeToSeconds(summer), 1688205600);  // 10:00 UTC
    pw::LocalTime winter{.year = 2023, .month = 1, .day = 1, .hour = 12};
    EXPECT_EQ(pw::LocalTimeToSeconds(winter), 1672570800);  // 11:00 UTC
    setenv("TZ", "UTC0", 1);
    tzset();
    const std::time_t before = std::time(nullptr);
    const std::time_t now = pw::NowSeconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, std::time(nullptr));
}

TEST(Clock, LocalTimeBackToSecondsAsTheCLibraryTellsIt)
{
    // Every hour of two years, in zones with and without daylight saving, gives what mktime gives: also an hour
    // that the clocks skip. An hour that occurs twice when the clocks go back may be either of the two.
    // Whether the moment is the local time of the fields (as they are once carried over).
    const auto shows = [](std::time_t t, std::tm fields) {
        (void)timegm(&fields);
        const auto back = pw::ToLocalTime(t);
        return back.year == fields.tm_year + 1900 && back.month == fields.tm_mon + 1 && back.day == fields.tm_mday &&
               back.hour == fields.tm_hour && back.minute == fields.tm_min;
    };
    for (const char* tz :
         {"CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0", "AEST-10AEDT,M10.1.0,M4.1.0/3", "IST-5:30", "UTC0"}) {
        SCOPED_TRACE(tz);
        setenv("TZ", tz, 1);
        tzset();
        for (int day = 0; day < 2 * 365; ++day) {
            for (int hour = 0; hour < 24; ++hour) {
                const pw::LocalTime local{.year = 2023, .month = 1, .day = 1 + day, .hour = hour, .minute = 30};
                std::tm fields{};
                fields.tm_year = local.year - 1900;
                fields.tm_mday = local.day;
                fields.tm_hour = local.hour;
                fields.tm_min = local.minute;
                fields.tm_isdst = -1;
                std::tm normalised = fields;
                const std::time_t theirs = std::mktime(&normalised);
                const std::time_t ours = pw::LocalTimeToSeconds(local);
                EXPECT_TRUE(ours == theirs || (shows(ours, fields) && shows(theirs, fields)))
                    << "day " << day << " hour " << hour;
            }
        }
    }
    setenv("TZ", "UTC0", 1);
    tzset();
}

TEST(Clock, CountryCodeFromTheLocale)
{
    struct Case
    {
        const char* lc_all;
        const char* lang;
        int code;
    };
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
