#include "platform/serial/library_owner.h"

#include <atomic>
#include <mutex>
#include <string>

namespace platform::serial {

namespace {

std::atomic<platform::ui::Dialog*> g_owner{nullptr};

struct LogSink
{
    std::mutex lock;
    std::function<void(std::string_view)> log;
};

LogSink& Sink()
{
    static LogSink sink;
    return sink;
}

}  // namespace

void SetOwnerWindow(platform::ui::Dialog* window)
{
    g_owner.store(window);
}

platform::ui::Dialog* OwnerWindow()
{
    return g_owner.load();
}

void SetLibraryLog(std::function<void(std::string_view)> log)
{
    LogSink& s = Sink();
    std::lock_guard guard(s.lock);
    s.log = std::move(log);
}

void LibraryLog(std::string_view text)
{
    std::function<void(std::string_view)> log;
    {
        LogSink& s = Sink();
        std::lock_guard guard(s.lock);
        log = s.log;
    }
    if (log)
        log(text);
}

}  // namespace platform::serial
