#include "basetool/ziplib/dos_time.h"

#include "platform/win/clock.h"

namespace basetool::ziplib {

DosDateTime DosDateTimeOf(std::time_t seconds)
{
    platform::win::LocalTime t = platform::win::ToLocalTime(seconds);
    if (t.year < 1980)
        return {static_cast<std::uint16_t>((1 << 5) | 1), 0};
    if (t.year > 2107)
        t = {2107, 12, 0, 31, 23, 59, 58, 0};
    DosDateTime out;
    out.date = static_cast<std::uint16_t>(((t.year - 1980) << 9) | (t.month << 5) | t.day);
    out.time = static_cast<std::uint16_t>((t.hour << 11) | (t.minute << 5) | ((t.second > 59 ? 59 : t.second) / 2));
    return out;
}

DosDateTime DosNow()
{
    return DosDateTimeOf(platform::win::NowSeconds());
}

bool SecondsOfDos(DosDateTime stamp, std::time_t& seconds)
{
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    platform::win::LocalTime t;
    t.year = 1980 + (stamp.date >> 9);
    t.month = (stamp.date >> 5) & 0x0F;
    t.day = stamp.date & 0x1F;
    t.hour = stamp.time >> 11;
    t.minute = (stamp.time >> 5) & 0x3F;
    t.second = (stamp.time & 0x1F) * 2;
    const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > kDays[t.month - 1] ||
        (t.month == 2 && !leap && t.day == 29) || t.hour > 23 || t.minute > 59 || t.second > 59)
        return false;
    seconds = platform::win::LocalTimeToSeconds(t);
    return seconds != -1;
}

}  // namespace basetool::ziplib
