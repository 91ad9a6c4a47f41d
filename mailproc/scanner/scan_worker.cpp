#include "mailproc/scanner/scan_worker.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "mailproc/scanner/outbound_scanner.h"

namespace mailproc {

namespace {

class ScanWorker
{
public:
    ~ScanWorker() { (void)Wait(std::nullopt); }

    bool Start()
    {
        std::lock_guard lock(m_lock);
        if (m_running) {
            m_again = true;
            return false;
        }
        if (m_thread.joinable())
            m_thread.join();  // the last one has ended
        m_running = true;
        m_thread = std::thread([this] { Run(); });
        return true;
    }

    bool Wait(std::optional<std::chrono::milliseconds> limit)
    {
        std::unique_lock lock(m_lock);
        const auto idle = [this] { return !m_running; };
        if (!limit)
            m_idle.wait(lock, idle);
        else if (!m_idle.wait_for(lock, *limit, idle))
            return false;
        if (m_thread.joinable())
            m_thread.join();
        return true;
    }

private:
    void Run()
    {
        for (;;) {
            (void)OutboundScanner();
            std::lock_guard lock(m_lock);
            if (!m_again) {
                m_running = false;
                m_idle.notify_all();
                return;
            }
            m_again = false;
        }
    }

    std::mutex m_lock;
    std::condition_variable m_idle;
    std::thread m_thread;
    bool m_running = false;
    bool m_again = false;
};

ScanWorker& Worker()
{
    static ScanWorker worker;
    return worker;
}

}  // namespace

bool StartOutboundScan()
{
    return Worker().Start();
}

bool WaitForOutboundScan(std::optional<std::chrono::milliseconds> limit)
{
    return Worker().Wait(limit);
}

}  // namespace mailproc
