#pragma once
// Locks and events of the station's threads. A critical section may be entered again by the thread that holds
// it; the job mutex is owned by one thread at a time (again recursively) and can be waited for with a time
// limit; an event is a condition of its own, set and reset by hand or reset by the one waiter it releases.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

namespace platform::win {

class CriticalSection
{
public:
    void Enter() { m_mutex.lock(); }
    [[nodiscard]] bool TryEnter() { return m_mutex.try_lock(); }
    void Leave() { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

// Holds a critical section for the life of the object.
class CriticalSectionLock
{
public:
    explicit CriticalSectionLock(CriticalSection& section) : m_section(section) { m_section.Enter(); }
    ~CriticalSectionLock() { m_section.Leave(); }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CriticalSection& m_section;
};

class JobMutex
{
public:
    // true when owned; no time-out: waits as long as it takes.
    [[nodiscard]] bool Lock(std::optional<std::uint32_t> timeout_ms = std::nullopt);
    void Unlock() { m_mutex.unlock(); }

private:
    std::recursive_timed_mutex m_mutex;
};

class Event
{
public:
    Event(bool manual_reset, bool initially_set) : m_manual(manual_reset), m_set(initially_set) {}

    void Set();
    void Reset();
    // Releases the threads waiting now (manual reset) or one of them (auto reset) and leaves the event reset.
    void Pulse();
    // true when the event released the caller; false when the time ran out.
    [[nodiscard]] bool Wait(std::optional<std::uint32_t> timeout_ms = std::nullopt);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const bool m_manual;
    bool m_set;
    std::uint64_t m_pulses = 0;  // counts manual-reset pulses, so waiters see one that came and went
    int m_waiters = 0;
};

}  // namespace platform::win
