#pragma once
// The event list of the run ("events.cfg") behind one mutex, shared by the scheduler thread and the setup
// dialog. Each change made outside a sequencer step (the dialog's Add, Delete, Set, a reload) counts a new
// generation, so that a step that began before it finds its line again by name instead of by index.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "core/config/config_list.h"

namespace mailproc {

class EventList
{
public:
    // The list itself, for start-up and shut-down (no scheduler step runs then) and for holders of Lock().
    core::CConfigList& List() { return m_list; }
    std::recursive_mutex& Lock() { return m_lock; }
    // A copy of the lines now.
    core::CConfigList Copy();
    // Runs the change under the lock and counts a new generation.
    void Edit(const std::function<void(core::CConfigList&)>& change);
    std::uint64_t Generation();

private:
    std::recursive_mutex m_lock;
    core::CConfigList m_list;
    std::uint64_t m_generation = 0;
};

// The list of the run.
EventList& RunEventList();

}  // namespace mailproc
