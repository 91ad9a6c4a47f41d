#pragma once
// The listener's wake event: set by the user interface, the outgoing call and the shut-down, waited for by the
// listener together with its lines (an eventfd, so that one poll() watches both). It stays set until reset.

namespace mailer {

class WakeEvent
{
public:
    WakeEvent();
    ~WakeEvent();
    WakeEvent(const WakeEvent&) = delete;
    WakeEvent& operator=(const WakeEvent&) = delete;

    void Signal();
    void Reset();
    // true when the event is set now or becomes set within the time.
    bool Wait(int milliseconds);
    int Descriptor() const { return m_fd; }

private:
    int m_fd = -1;
};

}  // namespace mailer
