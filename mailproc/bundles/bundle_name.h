#pragma once
// Bundle names: "%s/%08X.%s0" = the outbound folder, the running CRC-32 of the folder's path text (started at
// 0xFFFFFFFF, not inverted), the first two letters of the weekday and '0'. A bundle already in the folder
// (any weekday extension) is used again, so packets keep going into one bundle until it is sent.

#include <string>
#include <string_view>

namespace mailproc {

// "SU", "MO", ..., "SA": the weekday patterns in their search order, and the extension letters ("Su", "Mo", ...)
// of weekday 0 (Sunday) to 6.
const char* const* BundleWeekdayPatterns();  // 7 entries, "*.SU*" first
const char* WeekdayLetters(int day_of_week);

// The eight hex digits of a folder.
std::string BundleCrcText(std::string_view directory);

// 1 when an existing bundle is used again (its full path in out), 0 when a new name was made for today; the
// folder is created when missing, the bundle itself is not. day_of_week -1 takes today's.
int MakeBundleName(std::string_view directory, std::string& out, int day_of_week = -1);

}  // namespace mailproc
