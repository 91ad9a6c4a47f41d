#include "core/msgbase/area_setup_gate.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace core {

namespace {

constexpr auto kJobWaitRound = std::chrono::milliseconds(3000);

struct Gate
{
    std::mutex lock;
    std::condition_variable closed;
    bool open = false;
};

Gate& TheGate()
{
    static Gate gate;
    return gate;
}

}  // namespace

void SetAreaSetupOpen(bool open)
{
    {
        std::lock_guard guard(TheGate().lock);
        TheGate().open = open;
    }
    if (!open)
        TheGate().closed.notify_all();
}

bool AreaSetupOpen()
{
    std::lock_guard guard(TheGate().lock);
    return TheGate().open;
}

void WaitWhileAreaDialogOpen(const std::function<void()>& each_round)
{
    Gate& gate = TheGate();
    std::unique_lock lock(gate.lock);
    while (gate.open) {
        lock.unlock();
        each_round();
        lock.lock();
        gate.closed.wait_for(lock, kJobWaitRound, [&] { return !gate.open; });
    }
}

}  // namespace core
