#pragma once
// The remote-monitor link: a send socket and a receive socket for 108-byte records. The link stays off
// until the user turns it on. Records go to the configured monitor addresses (port 37963) and are taken
// only from them (port 37964); the default monitor is this machine. One lock keeps datagrams whole.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/remote/remote_record.h"
#include "platform/win/udp_socket.h"

namespace core {

constexpr std::uint16_t kRemoteSendPort = 37963;
constexpr std::uint16_t kRemoteReceivePort = 37964;
// Profile key (section Common) with the monitor addresses, separated by blanks, commas or semicolons.
constexpr const char* kRemoteMonitorsKey = "RemoteMonitors";
constexpr const char* kRemoteMonitorsDefault = "127.0.0.1";

// Start-up error codes; ShowTcpIpError shows the message of each.
enum RemoteLinkError : int {
    kRemoteErrorNone = 0,
    kRemoteErrorStartup = 1,    // no usable monitor address
    kRemoteErrorSocket = 2,     // a socket could not be created
    kRemoteErrorBroadcast = 3,  // the broadcast option was refused
    kRemoteErrorBind = 4,       // the receive port could not be bound
    kRemoteErrorLoadLib = 5,    // (the network library could not be loaded: not on this system)
    kRemoteErrorFunction = 6,   // (a function of it is missing: not on this system)
};

struct RemoteLinkOptions
{
    std::uint16_t send_port = kRemoteSendPort;
    std::uint16_t receive_port = kRemoteReceivePort;
    std::vector<std::string> monitors{kRemoteMonitorsDefault};
};

// The monitor names of the setting's text, as written (blanks, commas, semicolons and TABs separate). Nothing is
// resolved here: Start resolves them and leaves out the names that do not resolve.
std::vector<std::string> SplitMonitorList(const std::string& text);

struct RemoteReceived
{
    RemoteRecord record;
    platform::win::UdpEndpoint from;
};

class RemoteLink
{
public:
    RemoteLink() = default;
    RemoteLink(const RemoteLink&) = delete;
    RemoteLink& operator=(const RemoteLink&) = delete;
    ~RemoteLink();

    void SetEnabled(bool on) { m_enabled.store(on); }
    bool IsEnabled() const { return m_enabled.load(); }
    // Taken by the next Start.
    void SetOptions(RemoteLinkOptions options);

    // 1 when up, already up or not wanted; 0 when it failed (ErrorCode says why).
    int Start();
    // Closes the link when it is up; a receiver waiting in Receive returns -1 with the stopping flag set.
    int Stop();
    bool IsUp() const { return m_up.load(); }
    // Makes a waiting Receive (or the next one) return -1 without closing the link.
    void InterruptReceive();
    int ErrorCode() const { return m_error.load(); }
    // The port the receive socket is bound to (0 while down).
    std::uint16_t ReceivePort() const;

    // 1 sent (to every monitor), 0 link down or not sent.
    int Send(const RemoteRecord& record);
    int SendLine(std::string_view text);

    // Blocking receive of one datagram from a configured monitor: the record's size (108), 0 when the link
    // is down, -1 on a fault or when the link was closed meanwhile. Datagrams from other senders and
    // datagrams that are not exactly one record are dropped without a trace; a record taken sets the
    // last-heard time.
    int Receive(RemoteReceived& out);

    // Set while the link is being closed, cleared by the receiver when it sees the fault this causes.
    bool TakeStopping() { return m_stopping.exchange(false); }
    void ClearStopping() { m_stopping.store(false); }

    // Seconds since 1970 of the last record taken from a monitor (0 before the first).
    std::int64_t LastHeard() const { return m_last_heard.load(); }

private:
    struct Sockets;
    bool IsMonitor(std::uint32_t address) const;

    std::atomic<bool> m_enabled{false};
    std::atomic<bool> m_up{false};
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_error{kRemoteErrorNone};
    std::atomic<std::int64_t> m_last_heard{0};
    mutable std::mutex m_lock;  // the send lock; also guards the fields below
    RemoteLinkOptions m_options;
    std::vector<std::uint32_t> m_monitors;
    std::shared_ptr<Sockets> m_sockets;
};

// The link of the run.
RemoteLink& TheRemoteLink();

// The operations on the link of the run.
int StartRemoteLink();
int StopRemoteLink();
int SendRemoteRecord(const RemoteRecord& record);
int SendRemoteLine(std::string_view text);
int ReceiveRemoteRecord(RemoteReceived& out);
int RemoteLinkErrorCode();

// Loads "remote.cfg" (INT1: on) and the monitor addresses into the link of the run.
void LoadRemoteLinkSettings();

}  // namespace core
