#pragma once
// DOS date and time (date in the high 16 bits) and the day-count date-time of the components
// (days since 30 December 1899; 29221 is 1 January 1980, the value wherever a date cannot be formed).

#include <cstdint>
#include <ctime>

namespace archive {

using TDateTime = double;
constexpr TDateTime kDosEpochDays = 29221.0;

// 0 and stamps that form no date give 29221.
TDateTime DosToDateTime(std::uint32_t stamp);
// Seconds since 1970 (UTC) to a local DOS date and time; 1980-01-01 00:00 for earlier times.
std::uint32_t UnixToLocalDos(std::time_t seconds);
// The reverse, read as local time; -1 when the stamp forms no date.
std::time_t LocalDosToUnix(std::uint32_t stamp);
// The current time as a DOS date and time.
std::uint32_t NowAsDos();
// A day-count date-time from its parts; false when they form no date.
bool EncodeDateTime(int year, int month, int day, int hour, int minute, int second, TDateTime& out);

}  // namespace archive
