#include "platform/win/sync.h"

#include <chrono>

namespace platform::win {

bool JobMutex::Lock(std::optional<std::uint32_t> timeout_ms)
{
    if (!timeout_ms) {
        m_mutex.lock();
        return true;
    }
    return m_mutex.try_lock_for(std::chrono::milliseconds(*timeout_ms));
}

void Event::Set()
{
    {
        std::lock_guard lock(m_mutex);
        m_set = true;
    }
    if (m_manual)
        m_changed.notify_all();
    else
        m_changed.notify_one();
}

void Event::Reset()
{
    std::lock_guard lock(m_mutex);
    m_set = false;
}

void Event::Pulse()
{
    std::unique_lock lock(m_mutex);
    if (m_manual) {
        ++m_pulses;
        m_set = false;
        lock.unlock();
        m_changed.notify_all();
        return;
    }
    if (m_waiters == 0)
        return;
    // The waiter that wakes first takes the set state back; that releases exactly one.
    m_set = true;
    lock.unlock();
    m_changed.notify_one();
}

bool Event::Wait(std::optional<std::uint32_t> timeout_ms)
{
    std::unique_lock lock(m_mutex);
    const std::uint64_t pulses = m_pulses;
    auto released = [&] { return m_set || m_pulses != pulses; };
    ++m_waiters;
    bool ok;
    if (timeout_ms)
        ok = m_changed.wait_for(lock, std::chrono::milliseconds(*timeout_ms), released);
    else {
        m_changed.wait(lock, released);
        ok = true;
    }
    --m_waiters;
    if (ok && !m_manual)
        m_set = false;
    return ok;
}

}  // namespace platform::win
