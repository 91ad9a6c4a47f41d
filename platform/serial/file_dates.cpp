#include "platform/serial/file_dates.h"

#include "platform/win/clock.h"

namespace platform::serial {

DateParts GetDateParts(std::time_t t)
{
    const platform::win::LocalTime lt = platform::win::ToLocalTime(t);
    return {lt.year, lt.month, lt.day, lt.hour, lt.minute, lt.second};
}

std::time_t SetDateValue(const DateParts& parts)
{
    platform::win::LocalTime lt;
    lt.year = parts.year;
    lt.month = parts.month;
    lt.day = parts.day;
    lt.hour = parts.hour;
    lt.minute = parts.minute;
    lt.second = parts.second;
    return platform::win::LocalTimeToSeconds(lt);
}

}  // namespace platform::serial
