#pragma once
// The date conversion of the serial-line library that the answer session uses on an incoming file that exists
// already: a file time taken apart into local calendar date and time (`GetDateParts`), and put together again
// (`SetDateValue`).

#include <ctime>

namespace platform::serial {

struct DateParts
{
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

DateParts GetDateParts(std::time_t t);
// -1 when the parts name no time.
std::time_t SetDateValue(const DateParts& parts);

}  // namespace platform::serial
