#include "core/remote/remote_box.h"

#include "core/remote/remote_link.h"
#include "core/remote/remote_record.h"

namespace core {

bool ButtonFitsBoxStyle(unsigned style, int button)
{
    switch (style & 0x0F) {
    case 0x00:  // OK
        return button == 1;
    case 0x02:  // Abort, Retry, Ignore
        return button >= 3 && button <= 5;
    case 0x04:  // Yes, No
        return button == 6 || button == 7;
    default: return button >= 1 && button <= 7;
    }
}

std::int64_t RemoteMonitorBoxes::LastHeard() const
{
    return m_link.IsUp() ? m_link.LastHeard() : 0;
}

bool RemoteMonitorBoxes::SendBox(std::uint32_t request, unsigned style, std::string_view caption_and_text)
{
    {
        std::lock_guard guard(m_lock);
        m_request = request;
        m_style = style;
        m_answer.reset();
    }
    const auto record = RemoteRecord::TaggedBox(static_cast<std::int32_t>(style), caption_and_text, request);
    if (m_link.Send(record))
        return true;
    std::lock_guard guard(m_lock);
    m_request = 0;
    return false;
}

std::optional<int> RemoteMonitorBoxes::WaitForAnswer(std::uint32_t request, std::chrono::milliseconds wait)
{
    std::unique_lock guard(m_lock);
    if (request != m_request)
        return std::nullopt;
    m_answered.wait_for(guard, wait, [this] { return m_answer.has_value(); });
    if (!m_answer)
        return std::nullopt;
    const int answer = *m_answer;
    m_request = 0;
    m_answer.reset();
    return answer;
}

bool RemoteMonitorBoxes::Deliver(std::uint32_t tag, int button)
{
    std::lock_guard guard(m_lock);
    if (m_request == 0 || tag != m_request || m_answer || !ButtonFitsBoxStyle(m_style, button))
        return false;
    m_answer = button;
    m_answered.notify_all();
    return true;
}

RemoteMonitorBoxes& TheRemoteBoxes()
{
    static RemoteMonitorBoxes boxes(TheRemoteLink());
    return boxes;
}

}  // namespace core
