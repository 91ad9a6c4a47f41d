#include "basetool/tool_time.h"

#include <cmath>
#include <cstdio>

#include "platform/win/clock.h"

namespace basetool {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Reads exactly `digits` decimal digits at the position.
bool Digits(std::string_view text, std::size_t& at, std::size_t digits, int& out)
{
    out = 0;
    for (std::size_t i = 0; i < digits; ++i, ++at) {
        if (at >= text.size() || text[at] < '0' || text[at] > '9')
            return false;
        out = out * 10 + (text[at] - '0');
    }
    return true;
}

bool Char(std::string_view text, std::size_t& at, char c)
{
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

}  // namespace

double UnixToDateTime(std::int64_t seconds)
{
    return static_cast<double>(seconds) / static_cast<double>(kSecondsPerDay) + kUnixDateDelta;
}

std::int64_t DateTimeToUnix(double date_time)
{
    const auto ms = std::llround((date_time - kUnixDateDelta) * static_cast<double>(kSecondsPerDay) * 1000.0);
    return ms / 1000;  // toward zero
}

double EncodeDateTime(int year, int month, int day, int hour, int minute, int second)
{
    const std::int64_t days = DaysFromCivil(year, month, day);
    return static_cast<double>(days) + kUnixDateDelta +
           static_cast<double>(hour * 3600 + minute * 60 + second) / static_cast<double>(kSecondsPerDay);
}

DateTimeParts DecodeDateTime(double date_time)
{
    // Whole seconds: the fraction is rounded, so 23:59:59.9999 is the next day's midnight.
    const auto total = std::llround((date_time - kUnixDateDelta) * static_cast<double>(kSecondsPerDay));
    std::int64_t days = total / kSecondsPerDay;
    std::int64_t in_day = total % kSecondsPerDay;
    if (in_day < 0) {
        in_day += kSecondsPerDay;
        days -= 1;
    }
    DateTimeParts p;
    CivilFromDays(days, p.year, p.month, p.day);
    p.hour = static_cast<int>(in_day / 3600);
    p.minute = static_cast<int>(in_day / 60 % 60);
    p.second = static_cast<int>(in_day % 60);
    return p;
}

std::string ShortDateText(double date_time)
{
    const DateTimeParts p = DecodeDateTime(date_time);
    char text[32];
    std::snprintf(text, sizeof text, "%02d%c%02d%c%04d", p.day, kDateSeparator, p.month, kDateSeparator, p.year);
    return text;
}

std::string LongTimeText(double date_time)
{
    const DateTimeParts p = DecodeDateTime(date_time);
    char text[32];
    std::snprintf(text, sizeof text, "%02d%c%02d%c%02d", p.hour, kTimeSeparator, p.minute, kTimeSeparator, p.second);
    return text;
}

bool ParseDateTimeText(std::string_view text, double& out)
{
    std::size_t at = 0;
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(text, at, 2, day) || !Char(text, at, kDateSeparator) || !Digits(text, at, 2, month) ||
        !Char(text, at, kDateSeparator) || !Digits(text, at, 4, year))
        return false;
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    const std::size_t date_end = at;
    while (at < text.size() && text[at] == ' ')
        ++at;
    if (at < text.size()) {
        if (at == date_end || !Digits(text, at, 2, hour) || !Char(text, at, kTimeSeparator) ||
            !Digits(text, at, 2, minute))
            return false;
        if (at < text.size() && (!Char(text, at, kTimeSeparator) || !Digits(text, at, 2, second)))
            return false;
        if (at != text.size() || hour > 23 || minute > 59 || second > 59)
            return false;
    }
    out = EncodeDateTime(year, month, day, hour, minute, second);
    return true;
}

double Today()
{
    const platform::win::LocalTime t = platform::win::GetLocalTime();
    return EncodeDateTime(t.year, t.month, t.day, 0, 0, 0);
}

}  // namespace basetool
