#pragma once
// The clock of the call guards (ring counter, dial break, incoming times): seconds since 1970, replaceable
// so that tests can drive the guards through time.

#include <cstdint>

namespace core {

using CallClock = std::int64_t (*)();

std::int64_t CallClockNow();
// Replaces the clock; null restores the system clock.
void SetCallClock(CallClock clock);

}  // namespace core
