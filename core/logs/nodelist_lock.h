#pragma once
// The nodelist index lock: the nodelist compiler holds it while it rebuilds the index files, and every
// nodelist lookup takes it. Start-up creates it and shut-down deletes it; a job thread still running at
// shut-down keeps a valid lock, since the lock itself lives until the process ends.

#include <mutex>

namespace core {

void InitNodelistLock();
void DeleteNodelistLock();
bool NodelistLockExists();
std::recursive_mutex& NodelistLock();

}  // namespace core
