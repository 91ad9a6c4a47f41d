#pragma once
// Time and locale as the station reads them: a millisecond tick, the current time, the local time broken down
// and back, waiting, the time zone's standard bias and the user's country code.

#include <cstdint>
#include <ctime>

namespace platform::win {

// Milliseconds since an arbitrary start (the boot), for intervals; the 32-bit form wraps after 49.7 days,
// so intervals are taken as differences of unsigned values.
std::uint32_t TickCount();
std::uint64_t TickCount64();

struct LocalTime
{
    int year = 0;
    int month = 0;        // 1..12
    int day_of_week = 0;  // 0 Sunday .. 6 Saturday
    int day = 0;          // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milliseconds = 0;
};

// Seconds since 1970 (UTC), now.
std::time_t NowSeconds();

LocalTime GetLocalTime();
LocalTime ToLocalTime(std::time_t t);
// The local time of t; false when the system cannot convert it (a year beyond its range).
bool TryLocalTime(std::time_t t, LocalTime& out);
// The seconds since 1970 of a local time; fields out of their range carry over (day 32 is a day of the next
// month), daylight saving is what it is on that date, day_of_week and milliseconds are not read. -1 when the
// time cannot be told.
std::time_t LocalTimeToSeconds(const LocalTime& local);

// Seconds by which the local time of a moment is ahead of UTC (10800 in Moscow), daylight saving included.
long UtcOffsetAt(std::time_t t);

// Blocks the calling thread for the milliseconds.
void SleepMs(std::uint32_t milliseconds);

// Minutes to add to local standard time to get UTC (-180 in Moscow, 300 in New York); daylight saving is
// left out.
int TimeZoneStandardBias();

// The telephone country code of the user's locale (LC_ALL, LC_MESSAGES, LANG): 7 for Russia, 49 for
// Germany and so on; 1 when the locale names no country we know.
int CountryCode();

}  // namespace platform::win
