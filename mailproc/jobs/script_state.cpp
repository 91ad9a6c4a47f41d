#include "mailproc/jobs/script_state.h"

#include <mutex>

namespace mailproc {

namespace {

constinit platform::win::SharedFlag g_abort{0};

struct PathSlot
{
    std::mutex lock;
    std::string path;
};

PathSlot& Slot()
{
    static PathSlot slot;
    return slot;
}

}  // namespace

platform::win::SharedFlag& ScriptAbortRequest()
{
    return g_abort;
}

std::string CurrentScriptPath()
{
    std::lock_guard lock(Slot().lock);
    return Slot().path;
}

void SetCurrentScriptPath(const std::string& path)
{
    std::lock_guard lock(Slot().lock);
    Slot().path = path;
}

}  // namespace mailproc
