#include "core/lines/ring_counter.h"

#include "core/address/address_text.h"
#include "core/lines/call_clock.h"
#include "core/settings/profile_settings.h"

#include <mutex>

namespace core {

RingSetting ParseRingSetting(std::string_view value)
{
    RingSetting setting;
    int* const outs[] = {&setting.rings, &setting.seconds};
    if (ScanFields(value, ",", outs, 2) != 2)
        setting = {};
    return setting;
}

bool RingCounter::Ring(int line, const RingSetting& setting, std::int64_t now)
{
    if (line < 0 || line >= kRingLines)
        return false;
    LineState& state = m_lines[static_cast<std::size_t>(line)];
    if (state.count > 0 && now - state.last_ring <= setting.seconds)
        ++state.count;
    else
        state.count = 1;
    state.last_ring = now;
    if (state.count < setting.rings)
        return false;
    state = {};
    return true;
}

}  // namespace core

namespace core {

namespace {

std::mutex g_rings_lock;
RingCounter g_rings;

}  // namespace

int CheckRingCount(int line)
{
    static const char* const kKeys[kRingLines] = {"Modem1", "Modem2", "ISDN"};
    if (line < 0 || line >= kRingLines)
        return 0;
    const RingSetting setting = ParseRingSetting(ProfileGetString(ProfileSection::Incoming, kKeys[line], "3,10"));
    const std::lock_guard lock(g_rings_lock);
    return g_rings.Ring(line, setting, CallClockNow()) ? 1 : 0;
}

}  // namespace core
