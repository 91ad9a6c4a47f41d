#include "mailproc/events/event_list.h"

#include "mailproc/events/event_flags.h"

namespace mailproc {

core::CConfigList EventList::Copy()
{
    std::lock_guard lock(m_lock);
    return m_list;
}

void EventList::Edit(const std::function<void(core::CConfigList&)>& change)
{
    std::lock_guard lock(m_lock);
    change(m_list);
    ++m_generation;
}

std::uint64_t EventList::Generation()
{
    std::lock_guard lock(m_lock);
    return m_generation;
}

EventList& RunEventList()
{
    static EventList list;
    return list;
}

EventFlags& EventManagerFlags()
{
    static EventFlags flags;
    return flags;
}

}  // namespace mailproc
