#include "archive/core/dos_time.h"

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
    std::tm tm{};
    if (localtime_r(&seconds, &tm) == nullptr || tm.tm_year < 80)
        return (0u << 25) | (1u << 21) | (1u << 16);
    if (tm.tm_year > 80 + 127)
        tm.tm_year = 80 + 127;
    const unsigned sec = static_cast<unsigned>(tm.tm_sec > 59 ? 59 : tm.tm_sec);
    return (static_cast<std::uint32_t>(tm.tm_year - 80) << 25) | (static_cast<std::uint32_t>(tm.tm_mon + 1) << 21) |
           (static_cast<std::uint32_t>(tm.tm_mday) << 16) | (static_cast<std::uint32_t>(tm.tm_hour) << 11) |
           (static_cast<std::uint32_t>(tm.tm_min) << 5) | (sec / 2);
}

std::time_t LocalDosToUnix(std::uint32_t stamp)
{
    TDateTime check = 0;
    const int year = 1980 + static_cast<int>(stamp >> 25);
    const int month = static_cast<int>((stamp >> 21) & 0x0F);
    const int day = static_cast<int>((stamp >> 16) & 0x1F);
    const int hour = static_cast<int>((stamp >> 11) & 0x1F);
    const int minute = static_cast<int>((stamp >> 5) & 0x3F);
    const int second = static_cast<int>((stamp & 0x1F) * 2);
    if (!EncodeDateTime(year, month, day, hour, minute, second > 59 ? 59 : second, check))
        return -1;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

std::uint32_t NowAsDos()
{
    return UnixToLocalDos(std::time(nullptr));
}

}  // namespace archive
