#include "mailproc/tosser/tosser_services.h"

#include <mutex>

#include "core/catalog/show_message.h"

namespace mailproc {

namespace {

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
}

void TosserLogLine(const std::string& line)
{
    if (auto s = Copy(); s.log_line)
        s.log_line(line);
}

void TosserStatusCommand(const std::string& command)
{
    if (auto s = Copy(); s.status)
        s.status(command);
}

void TosserSound(const std::string& event)
{
    if (auto s = Copy(); s.sound)
        s.sound(event);
}

int TosserMessageArgs(std::string_view key, std::span<const core::CatalogArg> args)
{
    if (auto s = Copy(); s.message)
        return s.message(key, args);
    return core::ShowMessageArgs(key, args);
}

}  // namespace mailproc
