#pragma once
// The monitor's side of message boxes answered remotely: it sends each box as a record tagged with its
// request number and hands the caller the answer that carries the same tag and a button the box has. The
// catalog decides when a box goes remote, waits with its time-out and keeps one box out at a time.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>

#include "core/catalog/remote_box.h"

namespace core {

class RemoteLink;

class RemoteMonitorBoxes : public RemoteBoxLink
{
public:
    explicit RemoteMonitorBoxes(RemoteLink& link) : m_link(link) {}

    std::int64_t LastHeard() const override;
    bool SendBox(std::uint32_t request, unsigned style, std::string_view caption_and_text) override;
    std::optional<int> WaitForAnswer(std::uint32_t request, std::chrono::milliseconds wait) override;

    // An answer record from a monitor: true when it answered the box out (its tag, a button of the box).
    bool Deliver(std::uint32_t tag, int button);

private:
    RemoteLink& m_link;
    std::mutex m_lock;
    std::condition_variable m_answered;
    std::uint32_t m_request = 0;  // the box out; 0 when none
    unsigned m_style = 0;
    std::optional<int> m_answer;
};

// True when the button is one that a box of this style offers.
bool ButtonFitsBoxStyle(unsigned style, int button);

// The boxes of the run, on the link of the run.
RemoteMonitorBoxes& TheRemoteBoxes();

}  // namespace core
