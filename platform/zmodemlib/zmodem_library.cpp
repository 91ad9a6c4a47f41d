#include "platform/zmodemlib/zmodem_library.h"

#include <atomic>
#include <mutex>

#include "platform/serial/library_owner.h"

namespace platform::zmodemlib {

namespace {

std::atomic<ZModemEngine*> g_engine{nullptr};
std::once_flag g_noted;

// A program that calls the library before it installed the engine: a fault of ours, said once.
int NoEngine()
{
    std::call_once(g_noted, [] { platform::serial::LibraryLog("ZModem transfers: no transfer engine is installed"); });
    return kZModemBadLineStatus;
}

}  // namespace

void SetZModemEngine(ZModemEngine* engine)
{
    g_engine.store(engine);
}

int ZModemSend(platform::serial::Port port, const std::vector<std::string>& entries, const ProgressHook& hook,
               bool small_blocks)
{
    ZModemEngine* engine = g_engine.load();
    return engine ? engine->Send(port, entries, hook, small_blocks) : NoEngine();
}

int ZModemReceive(platform::serial::Port port, std::string& directory_or_result, const ProgressHook& hook, int extra)
{
    ZModemEngine* engine = g_engine.load();
    return engine ? engine->Receive(port, directory_or_result, hook, extra) : NoEngine();
}

void ZModemSetMode(int mode)
{
    if (ZModemEngine* engine = g_engine.load())
        engine->SetMode(mode);
    else
        (void)NoEngine();
}

}  // namespace platform::zmodemlib
