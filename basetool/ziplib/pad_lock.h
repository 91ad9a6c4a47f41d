#pragma once
// The library's one lock: taken around every operation on an archive. The same thread may take it again (an
// operation that saves inside takes it a second time); the entry count says how deep it is held.

#include <cstdint>
#include <mutex>

namespace basetool::ziplib {

class TQbPadLock
{
public:
    // On: enters and counts up. Off: when the count is above 0, counts down and leaves.
    void Locked(bool on);
    std::int32_t Count() const { return m_count; }

private:
    std::recursive_mutex m_section;
    std::int32_t m_count = 0;
};

}  // namespace basetool::ziplib
