#include "basetool/ziplib/pad_lock.h"

namespace basetool::ziplib {

void TQbPadLock::Locked(bool on)
{
    if (on) {
        m_section.lock();
        ++m_count;
    } else if (m_count > 0) {
        --m_count;
        m_section.unlock();
    }
}

}  // namespace basetool::ziplib
