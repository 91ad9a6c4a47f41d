#pragma once
// IPv4 datagram sockets for the remote-monitor link. A blocked receive can be woken from another thread
// (Wake), so the link can be closed while its receiver waits without closing a descriptor under it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace platform::win {

// An IPv4 address and port, both in host byte order.
struct UdpEndpoint
{
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    bool operator==(const UdpEndpoint&) const = default;
};

constexpr std::uint32_t kIpv4Any = 0;
constexpr std::uint32_t kIpv4Loopback = 0x7F000001;
constexpr std::uint32_t kIpv4Broadcast = 0xFFFFFFFF;

// "a.b.c.d" only; false for anything else.
bool ParseIpv4(std::string_view text, std::uint32_t& out);
std::string FormatIpv4(std::uint32_t address);
// A dotted address or a host name (letters, digits, '-' and '.'), looked up for IPv4; nothing when it is
// neither or does not resolve.
std::optional<std::uint32_t> ResolveIpv4(const std::string& name);

enum class ReceiveStatus {
    Datagram,  // one datagram; size is its full length, bytes beyond the buffer were dropped
    Woken,     // Wake() was called
    Failed,    // the socket reported an error
};

struct ReceiveResult
{
    ReceiveStatus status = ReceiveStatus::Failed;
    std::size_t size = 0;
    UdpEndpoint from;
    std::error_code error;
};

class UdpSocket
{
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    std::error_code Open();
    std::error_code SetBroadcast(bool on);
    std::error_code Bind(std::uint32_t address, std::uint16_t port);
    // The port the socket is bound to (0 when unbound or closed).
    std::uint16_t LocalPort() const;
    std::error_code SendTo(std::span<const std::uint8_t> bytes, UdpEndpoint to);
    // Waits for one datagram or for Wake(). A Wake() made while no receive waits is kept for the next one.
    ReceiveResult Receive(std::span<std::uint8_t> buffer);
    void Wake();
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    int m_wake_fd = -1;
};

}  // namespace platform::win
