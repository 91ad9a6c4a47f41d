#include "platform/win/udp_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::win {

namespace {

std::error_code LastError()
{
    return {errno, std::system_category()};
}

sockaddr_in ToSockaddr(UdpEndpoint endpoint)
{
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(endpoint.port);
    sa.sin_addr.s_addr = htonl(endpoint.address);
    return sa;
}

}  // namespace

bool ParseIpv4(std::string_view text, std::uint32_t& out)
{
    std::uint32_t value = 0;
    int parts = 0;
    std::size_t i = 0;
    while (parts < 4) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9')
            return false;
        unsigned part = 0;
        std::size_t digits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            part = part * 10 + static_cast<unsigned>(text[i] - '0');
            if (++digits > 3 || part > 255)
                return false;
            ++i;
        }
        value = (value << 8) | part;
        ++parts;
        if (parts < 4) {
            if (i >= text.size() || text[i] != '.')
                return false;
            ++i;
        }
    }
    if (i != text.size())
        return false;
    out = value;
    return true;
}

std::string FormatIpv4(std::uint32_t address)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", (address >> 24) & 0xFF, (address >> 16) & 0xFF,
                  (address >> 8) & 0xFF, address & 0xFF);
    return text;
}

std::optional<std::uint32_t> ResolveIpv4(const std::string& name)
{
    std::uint32_t address = 0;
    if (ParseIpv4(name, address))
        return address;
    // Only what can be a host name is looked up.
    for (const char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!ok)
            return std::nullopt;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (name.empty() || getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    std::optional<std::uint32_t> result;
    for (const addrinfo* a = found; a; a = a->ai_next) {
        if (a->ai_family == AF_INET && a->ai_addr) {
            result = ntohl(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
            break;
        }
    }
    freeaddrinfo(found);
    return result;
}

UdpSocket::~UdpSocket()
{
    Close();
}

std::error_code UdpSocket::Open()
{
    Close();
    m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return LastError();
    m_wake_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wake_fd < 0) {
        const auto error = LastError();
        Close();
        return error;
    }
    return {};
}

std::error_code UdpSocket::SetBroadcast(bool on)
{
    const int value = on ? 1 : 0;
    if (setsockopt(m_fd, SOL_SOCKET, SO_BROADCAST, &value, sizeof value) != 0)
        return LastError();
    return {};
}

std::error_code UdpSocket::Bind(std::uint32_t address, std::uint16_t port)
{
    const sockaddr_in sa = ToSockaddr({address, port});
    if (bind(m_fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0)
        return LastError();
    return {};
}

std::uint16_t UdpSocket::LocalPort() const
{
    if (m_fd < 0)
        return 0;
    sockaddr_in sa{};
    socklen_t length = sizeof sa;
    if (getsockname(m_fd, reinterpret_cast<sockaddr*>(&sa), &length) != 0)
        return 0;
    return ntohs(sa.sin_port);
}

std::error_code UdpSocket::SendTo(std::span<const std::uint8_t> bytes, UdpEndpoint to)
{
    const sockaddr_in sa = ToSockaddr(to);
    const ssize_t sent =
        sendto(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
    if (sent < 0)
        return LastError();
    if (static_cast<std::size_t>(sent) != bytes.size())
        return std::make_error_code(std::errc::message_size);
    return {};
}

ReceiveResult UdpSocket::Receive(std::span<std::uint8_t> buffer)
{
    ReceiveResult result;
    if (m_fd < 0) {
        result.error = std::make_error_code(std::errc::bad_file_descriptor);
        return result;
    }
    for (;;) {
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wake_fd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            result.error = LastError();
            return result;
        }
        if (fds[1].revents & POLLIN) {
            std::uint64_t count = 0;
            (void)!read(m_wake_fd, &count, sizeof count);
            result.status = ReceiveStatus::Woken;
            return result;
        }
        if (!(fds[0].revents & (POLLIN | POLLERR | POLLHUP)))
            continue;
        sockaddr_in sa{};
        socklen_t length = sizeof sa;
        // MSG_TRUNC makes the result the datagram's whole length, so an oversized one is recognised.
        const ssize_t got = recvfrom(m_fd, buffer.data(), buffer.size(), MSG_TRUNC | MSG_DONTWAIT,
                                     reinterpret_cast<sockaddr*>(&sa), &length);
        if (got < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                continue;
            result.error = LastError();
            return result;
        }
        result.status = ReceiveStatus::Datagram;
        result.size = static_cast<std::size_t>(got);
        result.from = {ntohl(sa.sin_addr.s_addr), ntohs(sa.sin_port)};
        return result;
    }
}

void UdpSocket::Wake()
{
    if (m_wake_fd >= 0) {
        const std::uint64_t one = 1;
        (void)!write(m_wake_fd, &one, sizeof one);
    }
}

void UdpSocket::Close()
{
    if (m_fd >= 0)
        close(m_fd);
    if (m_wake_fd >= 0)
        close(m_wake_fd);
    m_fd = -1;
    m_wake_fd = -1;
}

}  // namespace platform::win
