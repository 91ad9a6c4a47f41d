#include "core/lines/call_clock.h"

#include <atomic>
#include <ctime>

namespace core {

namespace {

std::int64_t SystemNow()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::atomic<CallClock> g_clock{&SystemNow};

}  // namespace

std::int64_t CallClockNow()
{
    return g_clock.load()();
}

void SetCallClock(CallClock clock)
{
    g_clock.store(clock ? clock : &SystemNow);
}

}  // namespace core
