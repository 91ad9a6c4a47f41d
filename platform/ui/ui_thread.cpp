#include "platform/ui/ui_thread.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform::ui {

namespace {

std::atomic<bool> g_has_ui_thread{false};
std::thread::id g_ui_thread;
std::mutex g_lock;
std::condition_variable g_queued;
std::deque<std::function<void()>> g_calls;
std::function<void()> g_wake;
std::function<void()> g_pump;

}  // namespace

void SetUiThread()
{
    std::lock_guard lock(g_lock);
    g_ui_thread = std::this_thread::get_id();
    g_has_ui_thread = true;
}

bool IsUiThread()
{
    if (!g_has_ui_thread)
        return true;
    std::lock_guard lock(g_lock);
    return g_ui_thread == std::this_thread::get_id();
}

void detail::Enqueue(std::function<void()> call)
{
    std::function<void()> wake;
    {
        std::lock_guard lock(g_lock);
        g_calls.push_back(std::move(call));
        wake = g_wake;
    }
    g_queued.notify_all();
    if (wake)
        wake();
}

void PostToUiThread(std::function<void()> f)
{
    if (IsUiThread() && !g_has_ui_thread) {
        f();
        return;
    }
    detail::Enqueue(std::move(f));
}

std::size_t ProcessPendingCalls()
{
    // Only the calls queued before this pass run now; what they cause a worker to queue waits for the next
    // pass (the queueing wakes the loop again), so a pass never runs unboundedly long.
    std::deque<std::function<void()>> calls;
    {
        std::lock_guard lock(g_lock);
        calls.swap(g_calls);
    }
    for (auto& call : calls)
        call();
    return calls.size();
}

void ProcessUiEvents()
{
    (void)ProcessPendingCalls();
    std::function<void()> pump;
    {
        std::lock_guard lock(g_lock);
        pump = g_pump;
    }
    if (pump)
        pump();
}

void SetEventPump(std::function<void()> pump)
{
    std::lock_guard lock(g_lock);
    g_pump = std::move(pump);
}

bool WaitForPendingCall(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(g_lock);
    return g_queued.wait_for(lock, timeout, [] { return !g_calls.empty(); });
}

void SetWakeHook(std::function<void()> hook)
{
    std::lock_guard lock(g_lock);
    g_wake = std::move(hook);
}

}  // namespace platform::ui
