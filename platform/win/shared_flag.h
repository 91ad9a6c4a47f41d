#pragma once
// Busy, stop and running flags, pending answers and last-heard times that several threads read and write
// without a lock are atomics: every such word is a SharedFlag (or a std::atomic of its own type), read and
// written with plain loads and stores. A flag guards no other data: what a flag announces is handed over
// under a lock or through an event.

#include <atomic>
#include <cstdint>

namespace platform::win {

using SharedFlag = std::atomic<int>;
using SharedTime = std::atomic<std::int64_t>;

}  // namespace platform::win
