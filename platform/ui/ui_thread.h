#pragma once
// The user-interface thread. Window calls made on other threads are queued to it and the caller waits for
// the result, so workers may call windows directly. The backend drains the queue from its event loop;
// headless tests drain it themselves (ProcessPendingCalls).

#include <chrono>
#include <functional>
#include <future>
#include <type_traits>

namespace platform::ui {

// Makes the calling thread the user-interface thread.
void SetUiThread();
// True on the user-interface thread, and on every thread while none is set.
bool IsUiThread();

namespace detail {
void Enqueue(std::function<void()> call);
}

// Runs f on the user-interface thread and returns its result; inline when called there.
template <class F> auto RunOnUiThread(F&& f) -> std::invoke_result_t<F&>
{
    using R = std::invoke_result_t<F&>;
    if (IsUiThread())
        return f();
    std::packaged_task<R()> task([&f]() -> R { return f(); });
    std::future<R> result = task.get_future();
    detail::Enqueue([&task] { task(); });
    return result.get();
}

// Queues f for the user-interface thread without waiting (f must own what it uses).
void PostToUiThread(std::function<void()> f);

// Runs the calls queued so far on the calling (user-interface) thread; returns how many ran.
std::size_t ProcessPendingCalls();
// For a wait of the user-interface thread's own (a box answered elsewhere): runs the calls queued so far and,
// with a window backend, its pending window events other than user input (painting, caption changes), so the
// windows stay drawn and workers that call them are not held up.
void ProcessUiEvents();
// Set by a window backend: runs its pending window events other than user input.
void SetEventPump(std::function<void()> pump);
// Waits until a call is queued or the time-out passes; true when one is waiting.
bool WaitForPendingCall(std::chrono::milliseconds timeout);
// Called (on the queuing thread) whenever a call is queued; the backend uses it to wake its event loop.
void SetWakeHook(std::function<void()> hook);

}  // namespace platform::ui
