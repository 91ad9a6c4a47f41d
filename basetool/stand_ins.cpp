#include "basetool/stand_ins.h"

#include <cstdio>
#include <mutex>

#include "basetool/tool_program.h"

namespace basetool {
namespace {

std::mutex g_lock;
std::function<void(const std::string&)> g_hook;

}  // namespace

void NoteNotBuilt(std::string_view what)
{
    const std::string line = std::string(what) + ": not available in this build";
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard lock(g_lock);
        hook = g_hook;
    }
    if (hook)
        hook(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

void SetNotBuiltHook(std::function<void(const std::string& line)> hook)
{
    std::lock_guard lock(g_lock);
    g_hook = std::move(hook);
}

ToolWindows StandInWindows()
{
    return ToolWindows{};
}

}  // namespace basetool
