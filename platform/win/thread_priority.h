#pragma once
// The priority of the calling thread: the nodelist compiler runs at the lowest, so that it only takes the time
// the rest of the station leaves.

namespace platform::win {

// Lowers the calling thread to the idle priority; false when the system refuses.
[[nodiscard]] bool SetCurrentThreadIdle();

}  // namespace platform::win
