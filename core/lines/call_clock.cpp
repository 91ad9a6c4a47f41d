#include "core/lines/call_clock.h"

#include <atomic>

#include "platform/win/clock.h"

namespace core {

namespace {

std::int64_t SystemNow()
{
    return static_cast<std::int64_t>(platform::win::NowSeconds());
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
