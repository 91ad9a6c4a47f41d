#include "archive/export/guarded.h"

#include <atomic>

namespace archive {

namespace {

std::atomic<int> g_internal_faults{0};

}  // namespace

std::mutex& ExportCallLock()
{
    static std::mutex lock;
    return lock;
}

void LogInternalFault()
{
    // The library has no log of its own: the caller logs the non-zero result; the count helps a debugger.
    g_internal_faults.fetch_add(1);
}

}  // namespace archive
