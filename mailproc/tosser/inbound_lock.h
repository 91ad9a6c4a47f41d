#pragma once
// The inbound lock: held by the tosser while it unpacks and tosses and by the inbound post-processing, so that
// neither deletes, moves or unpacks files the other is working on. Whoever also holds the job mutex takes the
// job mutex first.

#include <mutex>

namespace mailproc {

std::recursive_mutex& InboundLock();

}  // namespace mailproc
