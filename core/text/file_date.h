#pragma once
// Dating a received file as its sender gave it, never later than today.

#include <string_view>

namespace core {

// Sets the last-access and last-write times of an existing file to the local date and time given. Years
// above 1900 are taken as full years, two-digit years below 80 as 20xx. A date in this month or later of
// this year is pulled back to today at the latest (day and month each the smaller), and the year is never
// later than this year. Non-zero on success; 0 when the date is no valid DOS date (1980 to 2107) or the file
// cannot be opened for reading and writing.
int SetFileDate(std::string_view path, int day, int month, int year, int hour, int minute, int second);

}  // namespace core
