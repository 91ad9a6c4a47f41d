#pragma once
// A worker thread of a headless test whose window calls are carried to the test's own thread (the
// user-interface thread). It is joined on every path: when an assertion ends the test early, the calls it
// waits on are still run until it ends, so it never waits for a thread that has stopped serving it.

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/ui/ui_thread.h"

namespace testsupport {

class UiWorker
{
public:
    explicit UiWorker(std::function<void()> body)
        : m_thread([this, body = std::move(body)] {
              body();
              m_done = true;
          })
    {
    }
    ~UiWorker() { Join(); }
    UiWorker(const UiWorker&) = delete;
    UiWorker& operator=(const UiWorker&) = delete;

    // Runs the window calls the worker waits on until it has ended, then joins it.
    void Join()
    {
        while (!m_done) {
            (void)platform::ui::WaitForPendingCall(std::chrono::milliseconds(10));
            platform::ui::ProcessPendingCalls();
        }
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::atomic<bool> m_done{false};
    std::thread m_thread;  // last: it starts once the flag above is there
};

}  // namespace testsupport
