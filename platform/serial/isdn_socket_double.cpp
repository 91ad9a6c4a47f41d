#include "platform/serial/isdn_socket_double.h"

#include <sys/socket.h>

#include "platform/serial/descriptor_line.h"

namespace platform::serial {

void IsdnSocketDouble::SetDialResult(int result)
{
    std::lock_guard guard(m_lock);
    m_dial_result = result;
}

void IsdnSocketDouble::OfferIncomingCall()
{
    std::lock_guard guard(m_lock);
    m_offer = true;
}

std::shared_ptr<Line> IsdnSocketDouble::RemoteLine()
{
    std::lock_guard guard(m_lock);
    return m_theirs;
}

bool IsdnSocketDouble::Registered()
{
    std::lock_guard guard(m_lock);
    return m_registered;
}

int IsdnSocketDouble::ListenMode()
{
    std::lock_guard guard(m_lock);
    return m_listen;
}

bool IsdnSocketDouble::InIncoming()
{
    std::lock_guard guard(m_lock);
    return m_incoming;
}

std::vector<std::string> IsdnSocketDouble::Dialled()
{
    std::lock_guard guard(m_lock);
    return m_dialled;
}

int IsdnSocketDouble::HangUps()
{
    std::lock_guard guard(m_lock);
    return m_hang_ups;
}

int IsdnSocketDouble::Register()
{
    std::lock_guard guard(m_lock);
    m_registered = true;
    return 1;
}

void IsdnSocketDouble::Release()
{
    std::lock_guard guard(m_lock);
    m_registered = false;
    m_listen = 0;
}

int IsdnSocketDouble::Listen(int mode)
{
    std::lock_guard guard(m_lock);
    m_listen = mode;
    return m_registered ? 1 : 0;
}

int IsdnSocketDouble::PollIncoming()
{
    std::lock_guard guard(m_lock);
    if (!m_offer || !m_registered || m_listen == 0)
        return 0;
    m_offer = false;
    return Connect() ? 1 : 0;
}

void IsdnSocketDouble::BeginIncoming()
{
    std::lock_guard guard(m_lock);
    m_incoming = true;
}

void IsdnSocketDouble::EndIncoming()
{
    std::lock_guard guard(m_lock);
    m_incoming = false;
}

int IsdnSocketDouble::Dial(std::string_view number, std::span<const std::string>, const std::function<bool()>& aborted)
{
    std::lock_guard guard(m_lock);
    m_dialled.emplace_back(number);
    if (!m_registered || (aborted && aborted()))
        return 0;
    if (m_dial_result == 0 || m_dial_result == 2)
        return m_dial_result;
    return Connect() ? m_dial_result : 0;
}

int IsdnSocketDouble::HangUp()
{
    std::lock_guard guard(m_lock);
    ++m_hang_ups;
    if (m_ours)
        m_ours->HangUp();  // closes our socket now, even while a reader still holds the line
    m_ours.reset();
    return 1;
}

std::shared_ptr<Line> IsdnSocketDouble::DataLine()
{
    std::lock_guard guard(m_lock);
    return m_ours;
}

bool IsdnSocketDouble::Connect()
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return false;
    m_ours = std::make_shared<DescriptorLine>(fds[0], fds[0], true);
    m_theirs = std::make_shared<DescriptorLine>(fds[1], fds[1], true);
    return true;
}

}  // namespace platform::serial
