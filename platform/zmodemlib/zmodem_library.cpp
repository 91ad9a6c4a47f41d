#include "platform/zmodemlib/zmodem_library.h"

#include <atomic>
#include <mutex>

#include "platform/serial/library_owner.h"

namespace platform::zmodemlib {

namespace {

std::atomic<ZModemEngine*> g_engine{nullptr};
std::once_flag g_noted;

int NotBuilt()
{
    std::call_once(g_noted, [] { platform::serial::LibraryLog("ZModem transfers: not available in this build"); });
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
    return engine ? engine->Send(port, entries, hook, small_blocks) : NotBuilt();
}

int ZModemReceive(platform::serial::Port port, std::string& directory_or_result, const ProgressHook& hook, int extra)
{
    ZModemEngine* engine = g_engine.load();
    return engine ? engine->Receive(port, directory_or_result, hook, extra) : NotBuilt();
}

void ZModemSetMode(int mode)
{
    if (ZModemEngine* engine = g_engine.load())
        engine->SetMode(mode);
    else
        (void)NotBuilt();
}

}  // namespace platform::zmodemlib
