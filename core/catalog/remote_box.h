#pragma once
// Message boxes answered on the remote monitor. The monitor link implements RemoteBoxLink and registers
// itself; while the monitor was heard less than five seconds ago (whole seconds), a box goes there and the
// caller waits for its answer. One remote box is outstanding at a time and each answer carries the number of
// its request; when no answer comes within the time-out the box is shown locally after all.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

class RemoteBoxLink
{
public:
    virtual ~RemoteBoxLink() = default;
    // Seconds since 1970 at which a record of the monitor was last received; 0 when never.
    virtual std::int64_t LastHeard() const = 0;
    // Sends a box record: the style value (without the task-modal flag) and "caption TAB text", at most 99
    // characters, for the request number. False when the link is down.
    virtual bool SendBox(std::uint32_t request, unsigned style, std::string_view caption_and_text) = 0;
    // Waits at most `wait` for the answer (a button id) to the request; nullopt when none came in that time.
    virtual std::optional<int> WaitForAnswer(std::uint32_t request, std::chrono::milliseconds wait) = 0;
};

constexpr int kRemoteHeardSeconds = 5;
constexpr std::chrono::seconds kRemoteAnswerTimeout{30};
constexpr std::size_t kRemoteTextLength = 99;

// Null switches the remote path off.
void SetRemoteBoxLink(RemoteBoxLink* link);
RemoteBoxLink* CurrentRemoteBoxLink();
// The time-out of the wait for an answer (tests shorten it).
void SetRemoteAnswerTimeout(std::chrono::milliseconds timeout);

// The answer from the monitor; nullopt when the box is to be shown locally (monitor not heard within five
// seconds, link down, no answer within the time-out, or a box asked by a handler that runs while this thread
// already waits for one). While waiting, the main window's caption alternates every 250 ms with "Waiting for
// remote answer". A caller on the user-interface thread keeps the window layer going meanwhile (queued calls,
// painting; user input waits), so the caption shows there too and workers calling windows are not held up.
std::optional<int> AskRemoteMonitor(unsigned style, std::string_view caption, std::string_view text, std::int64_t now);

}  // namespace core
