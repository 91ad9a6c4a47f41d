#include "mailer/listener/wake_event.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace mailer {

WakeEvent::WakeEvent() : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WakeEvent::~WakeEvent()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void WakeEvent::Signal()
{
    const std::uint64_t one = 1;
    (void)!::write(m_fd, &one, sizeof one);
}

void WakeEvent::Reset()
{
    std::uint64_t value = 0;
    (void)!::read(m_fd, &value, sizeof value);
}

bool WakeEvent::Wait(int milliseconds)
{
    pollfd p{m_fd, POLLIN, 0};
    for (;;) {
        const int n = ::poll(&p, 1, milliseconds < 0 ? 0 : milliseconds);
        if (n < 0 && errno == EINTR)
            continue;
        return n > 0 && (p.revents & POLLIN) != 0;
    }
}

}  // namespace mailer
