#include "core/text/file_date.h"

#include <algorithm>
#include <ctime>

#include "platform/win/clock.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"

namespace core {

namespace {

// Years counted from 1900 as the date texts give them: a full year, or two digits where below 80 is 20xx.
int YearsSince1900(int year)
{
    if (year > 1900)
        year -= 1900;
    if (year < 80)
        year += 100;
    return year;
}

constexpr int kFirstDosYear = 80;  // 1980
constexpr int kLastDosYear = 207;  // 2107

}  // namespace

int SetFileDate(std::string_view path, int day, int month, int year, int hour, int minute, int second)
{
    year = YearsSince1900(year);
    const platform::win::LocalTime today = platform::win::GetLocalTime();
    const int this_year = today.year - 1900;
    if (year >= this_year && month >= today.month) {
        day = std::min(day, today.day);
        month = std::min(month, today.month);
    }
    year = std::min(year, this_year);

    // The MS-DOS date and time the value passes through: even seconds, years 1980 to 2107.
    if (year < kFirstDosYear || year > kLastDosYear || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return 0;
    std::tm when{};
    when.tm_year = year;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second / 2 * 2;
    when.tm_isdst = -1;
    const std::time_t time = std::mktime(&when);
    if (time == static_cast<std::time_t>(-1))
        return 0;

    platform::win::File file;
    const platform::win::OpenMode mode{.access = platform::win::FileAccess::ReadWrite,
                                       .share = platform::win::FileShare::ReadWrite};
    if (file.Open(path, mode) != platform::win::FileError::None)
        return 0;
    file.Close();
    return platform::win::SetFileTimes(path, time, time) == platform::win::FileError::None ? 1 : 0;
}

}  // namespace core
