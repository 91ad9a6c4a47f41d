#include "mailproc/tosser/tosser_services.h"

#include <mutex>

#include "core/catalog/show_message.h"
#include "core/logs/job_log.h"
#include "core/logs/status_channel.h"
#include "core/sound/sound_events.h"

namespace mailproc {

namespace {

constexpr int kTosserLog = 1;  // job log kind of the tosser

std::mutex g_lock;
TosserServices g_services;

TosserServices Copy()
{
    std::lock_guard lock(g_lock);
    return g_services;
}

}  // namespace

void SetTosserServices(TosserServices services)
{
    std::lock_guard lock(g_lock);
    g_services = std::move(services);
}

void TosserWindowLine(const std::string& line)
{
    if (auto s = Copy(); s.window_line)
        s.window_line(line);
    else
        core::TosserListLine(line);
}

void TosserLogLine(const std::string& line)
{
    if (auto s = Copy(); s.log_line)
        s.log_line(line);
    else
        core::WriteLog(kTosserLog, line);
}

void TosserStatusCommand(const std::string& command)
{
    if (auto s = Copy(); s.status)
        s.status(command);
    else
        (void)core::PostStatusCommand(command);
}

void TosserSound(const std::string& event)
{
    if (auto s = Copy(); s.sound)
        s.sound(event);
    else
        (void)core::PlaySoundEvent(event, 0);
}

int TosserMessageArgs(std::string_view key, std::span<const core::CatalogArg> args)
{
    if (auto s = Copy(); s.message)
        return s.message(key, args);
    return core::ShowMessageArgs(key, args);
}

}  // namespace mailproc
