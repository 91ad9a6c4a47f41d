#include "core/lines/dial_break.h"

#include "core/catalog/show_message.h"
#include "core/config/tab_fields.h"
#include "core/lines/call_clock.h"
#include "core/lines/line_lists.h"

#include <cstdlib>
#include <mutex>
#include <new>

namespace core {

bool DialBreak::Record(std::int64_t now)
{
    try {
        if (m_dials.size() == m_dials.capacity())
            m_dials.reserve(m_dials.size() + kGrowBy);
        m_dials.push_back(static_cast<std::int32_t>(now));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool DialBreak::Allows(const DialBreakSetting& setting, std::int64_t now)
{
    if (!setting.on)
        return true;
    if (m_latched)
        return false;
    if (setting.max_dials <= 0)
        return true;  // no maximum set: nothing to count against
    int count = 0;
    for (auto it = m_dials.rbegin(); it != m_dials.rend(); ++it) {
        if (std::llabs(now - static_cast<std::int64_t>(*it)) >= setting.window_seconds)
            break;
        if (++count >= setting.max_dials) {
            m_latched = true;
            return false;
        }
    }
    return true;
}

void DialBreak::Reset()
{
    std::vector<std::int32_t>().swap(m_dials);
    m_latched = false;
}

}  // namespace core

namespace core {

namespace {

std::mutex g_break_lock;
DialBreak g_break;

}  // namespace

int RecordDialAttempt()
{
    const std::lock_guard lock(g_break_lock);
    if (g_break.Record(CallClockNow()))
        return 1;
    (void)ShowMessage("E_MEM_OUT");
    return 0;
}

int DialBreakAllows()
{
    const CConfigList list = DialBreakListCopy();
    DialBreakSetting setting;
    setting.on = list.INT1 != 0;
    setting.max_dials = GetFieldInt(list.GetAt(0), 0);
    setting.window_seconds = GetFieldInt(list.GetAt(1), 0);
    const std::lock_guard lock(g_break_lock);
    return g_break.Allows(setting, CallClockNow()) ? 1 : 0;
}

int ResetDialBreak()
{
    const std::lock_guard lock(g_break_lock);
    g_break.Reset();
    return 1;
}

}  // namespace core
