#pragma once
// FidoNet date texts: "%02d %s %02d  %02d:%02d:%02d" (day, month, two-digit year, two blanks, time), read and
// written in local time, with the English month names or, for the Russian UI, the Russian ones (ANSI).

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace core {

// The local time with the capitalised English month ("07 Dec 26  12:30:00").
std::string FormatFidoDate(std::time_t time);
// "%02d %s %02d  %02d:%02d", or "%02d %s %02d" without the time; the month from the lower-case English table
// (the Russian one for UI language 2), cut to three characters unless full_month_name.
std::string FormatFtnDate(std::time_t time, bool full_month_name, bool with_time);
// Seconds since 1970 of a date text read as local time (daylight saving as it applies on that date); -1 when it
// cannot be converted.
// Years below 80 are 2000 to 2079; an unknown month name reads as January. A leading weekday (the SEAdog form
// "Sun 27 Dec 26 10:00") is passed over.
std::int64_t ParseFtnDate(std::string_view text, bool allow_russian);
// The first 16 characters (date, hours and minutes); the Russian UI shows the Russian month name.
std::string LocalizeFtnDate(std::string_view fido_date);
// "Delivery time: %d d. %d h. %d m." between the written and the received date texts (UI language).
std::string FormatDeliveryTime(std::string_view written, std::string_view received);

// The month tables: English lower-case full names, and the Russian genitive names (ANSI).
std::string_view EnglishMonthName(int month);  // 0 .. 11
std::string RussianMonthName(int month);

}  // namespace core
