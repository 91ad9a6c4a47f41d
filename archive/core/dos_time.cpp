#include "archive/core/dos_time.h"

#include "platform/win/clock.h"

namespace archive {

namespace {

bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

bool EncodeDateTime(int year, int month, int day, int hour, int minute, int second, TDateTime& out)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    // Days from 0001-01-01 to the date, then shifted to the 1899-12-30 origin (693594 days).
    const int y = year - 1;
    long days = y * 365L + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m)
        days += DaysInMonth(year, m);
    days += day - 1;
    out = static_cast<double>(days - 693593) + (hour * 3600 + minute * 60 + second) / 86400.0;
    return true;
}

TDateTime DosToDateTime(std::uint32_t stamp)
{
    if (stamp == 0)
        return kDosEpochDays;
    const int year = 1980 + static_cast<int>(stamp >> 25);
    const int month = static_cast<int>((stamp >> 21) & 0x0F) % 13;
    const int day = static_cast<int>((stamp >> 16) & 0x1F);
    const int hour = static_cast<int>((stamp >> 11) & 0x1F) % 25;
    const int minute = static_cast<int>((stamp >> 5) & 0x3F) % 61;
    const int second = static_cast<int>((stamp & 0x1F) * 2) % 61;
    TDateTime out = kDosEpochDays;
    if (!EncodeDateTime(year, month, day, hour, minute, second, out))
        return kDosEpochDays;
    return out;
}

std::uint32_t UnixToLocalDos(std::time_t seconds)
{
    const platform::win::LocalTime lt = platform::win::ToLocalTime(seconds);
    if (lt.year < 1980)
        return (0u << 25) | (1u << 21) | (1u << 16);
    const int year = lt.year > 1980 + 127 ? 1980 + 127 : lt.year;
    const unsigned sec = static_cast<unsigned>(lt.second > 59 ? 59 : lt.second);
    return (static_cast<std::uint32_t>(year - 1980) << 25) | (static_cast<std::uint32_t>(lt.month) << 21) |
           (static_cast<std::uint32_t>(lt.day) << 16) | (static_cast<std::uint32_t>(lt.hour) << 11) |
           (static_cast<std::uint32_t>(lt.minute) << 5) | (sec / 2);
}

std::time_t LocalDosToUnix(std::uint32_t stamp)
{
    TDateTime check = 0;
    platform::win::LocalTime lt;
    lt.year = 1980 + static_cast<int>(stamp >> 25);
    lt.month = static_cast<int>((stamp >> 21) & 0x0F);
    lt.day = static_cast<int>((stamp >> 16) & 0x1F);
    lt.hour = static_cast<int>((stamp >> 11) & 0x1F);
    lt.minute = static_cast<int>((stamp >> 5) & 0x3F);
    lt.second = static_cast<int>((stamp & 0x1F) * 2);
    if (!EncodeDateTime(lt.year, lt.month, lt.day, lt.hour, lt.minute, lt.second > 59 ? 59 : lt.second, check))
        return -1;
    return platform::win::LocalTimeToSeconds(lt);
}

std::uint32_t NowAsDos()
{
    return UnixToLocalDos(std::time(nullptr));
}

}  // namespace archive
