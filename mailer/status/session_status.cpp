#include "mailer/status/session_status.h"

namespace mailer {

namespace {

constinit platform::win::SharedFlag g_abort{kAbortNone};
constinit platform::win::SharedFlag g_skip{0};
constinit platform::win::SharedFlag g_receive_skip{kSkipNone};
constinit std::array<platform::win::SharedFlag, kLampCount> g_lamps{};

}  // namespace

platform::win::SharedFlag& MailerAbortState()
{
    return g_abort;
}

platform::win::SharedFlag& SkipCallRequest()
{
    return g_skip;
}

platform::win::SharedFlag& ReceiveSkipRequest()
{
    return g_receive_skip;
}

platform::win::SharedFlag& LampWord(Lamp lamp)
{
    return g_lamps[static_cast<std::size_t>(lamp)];
}

void ClearLampWords()
{
    for (auto& word : g_lamps)
        word = kLampOff;
}

void SharedText::Set(std::string_view text)
{
    std::lock_guard guard(m_lock);
    m_text.assign(text);
}

std::string SharedText::Get() const
{
    std::lock_guard guard(m_lock);
    return m_text;
}

void TransferDirection::Clear()
{
    status.Set("");
    rate = 0;
    position = 0;
    maximum = 0;
    percentage = 0;
    elapsed = 0;
}

MailerProgressData& MailerProgress()
{
    static MailerProgressData progress;
    return progress;
}

platform::win::SharedFlag& DialElapsedSeconds()
{
    static platform::win::SharedFlag seconds{0};
    return seconds;
}

}  // namespace mailer
