#include "core/logs/nodelist_lock.h"

#include <atomic>

namespace core {

namespace {

std::atomic<bool> g_created{false};

}  // namespace

void InitNodelistLock()
{
    (void)NodelistLock();
    g_created.store(true);
}

void DeleteNodelistLock()
{
    g_created.store(false);
}

bool NodelistLockExists()
{
    return g_created.load();
}

std::recursive_mutex& NodelistLock()
{
    static std::recursive_mutex lock;
    return lock;
}

}  // namespace core
