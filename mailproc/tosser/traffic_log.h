#pragma once
// "traffic.log" in the data folder: one line "%s %x %s %d" per area that got mail in a run (kind letter "I" for
// the tosser, "E" for the outbound scanner, the time in hexadecimal, the area tag, the count).

#include <ctime>
#include <string>

#include "mailproc/tosser/tosser_counters.h"

namespace mailproc {

constexpr const char* kTrafficLogName = "traffic.log";

// Appends the lines of the counts; false when the file cannot be written.
bool WriteTrafficLog(const char* kind_letter, const AreaCounts& counts, std::time_t now = std::time(nullptr));

}  // namespace mailproc
