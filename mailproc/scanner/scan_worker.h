#pragma once
// The outbound scan on a thread of its own, as the rescan of the outbound queue starts it. One scan runs at a
// time; asked for while one runs, another follows it, so mail written meanwhile is not left waiting.

#include <chrono>
#include <optional>

namespace mailproc {

// Starts the scan; false when one runs already (the next one is then due when it ends).
bool StartOutboundScan();
// Waits until no scan runs or is due, at most the time given: true when none runs.
bool WaitForOutboundScan(std::optional<std::chrono::milliseconds> limit = std::nullopt);

}  // namespace mailproc
