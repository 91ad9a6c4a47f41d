#pragma once
// Times of the tool. The message base stores seconds since 1970-01-01; the windows show and edit date-times
// (days since 1899-12-30, the time of day as the fraction), as local time with no zone applied. Dates and times
// are written in fixed forms, "dd.MM.yyyy" and "HH:mm:ss", whatever the desktop's locale: the texts go into file
// names, where a locale's "/" would make folders.

#include <cstdint>
#include <string>
#include <string_view>

namespace basetool {

inline constexpr double kUnixDateDelta = 25569.0;  // 1970-01-01 as a date-time
inline constexpr char kDateSeparator = '.';
inline constexpr char kTimeSeparator = ':';

// s / 86400 + 25569.
double UnixToDateTime(std::int64_t seconds);
// (t - 25569) * 86400, toward zero; taken to the millisecond first, so that a date-time of whole seconds gives
// those seconds whatever the rounding of its fraction.
std::int64_t DateTimeToUnix(double date_time);

// A date-time of its parts (month 1 to 12), and the parts of a date-time.
double EncodeDateTime(int year, int month, int day, int hour, int minute, int second);
struct DateTimeParts
{
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};
DateTimeParts DecodeDateTime(double date_time);

// Today's local date, at midnight.
double Today();

std::string ShortDateText(double date_time);  // "dd.MM.yyyy"
std::string LongTimeText(double date_time);   // "HH:mm:ss"
// "dd.MM.yyyy", optionally followed by blanks and "HH:mm" or "HH:mm:ss"; false for any other text or a day that
// does not exist.
[[nodiscard]] bool ParseDateTimeText(std::string_view text, double& out);

}  // namespace basetool
