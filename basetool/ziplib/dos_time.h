#pragma once
// DOS dates and times of ZIP entries (local time, two-second steps, 1980 to 2107) and the system's seconds.

#include <cstdint>
#include <ctime>

namespace basetool::ziplib {

struct DosDateTime
{
    std::uint16_t date = 0;  // bits 9-15 year - 1980, 5-8 month, 0-4 day
    std::uint16_t time = 0;  // bits 11-15 hour, 5-10 minute, 0-4 second / 2
};

// The local time of a moment; moments before 1980 give 1 January 1980, after 2107 the end of 2107.
DosDateTime DosDateTimeOf(std::time_t seconds);
DosDateTime DosNow();
// The moment of a local DOS date and time; false when the fields form no date.
bool SecondsOfDos(DosDateTime stamp, std::time_t& seconds);

}  // namespace basetool::ziplib
