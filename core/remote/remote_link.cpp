#include "core/remote/remote_link.h"

#include <algorithm>

#include "core/config/config_list.h"
#include "core/settings/profile_settings.h"
#include "platform/win/clock.h"

namespace core {

namespace pw = platform::win;

struct RemoteLink::Sockets
{
    pw::UdpSocket send;
    pw::UdpSocket receive;
};

namespace {

bool IsLoopback(std::uint32_t address)
{
    return (address >> 24) == 127;
}

}  // namespace

std::vector<std::string> SplitMonitorList(const std::string& text)
{
    std::vector<std::string> names;
    std::string word;
    for (const char c : text + " ") {
        if (c == ' ' || c == ',' || c == ';' || c == '\t') {
            if (!word.empty())
                names.push_back(word);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    return names;
}

RemoteLink::~RemoteLink()
{
    Stop();
}

void RemoteLink::SetOptions(RemoteLinkOptions options)
{
    std::lock_guard guard(m_lock);
    m_options = std::move(options);
}

int RemoteLink::Start()
{
    m_error.store(kRemoteErrorNone);
    if (!IsEnabled() || IsUp())
        return 1;
    std::lock_guard guard(m_lock);
    std::vector<std::uint32_t> monitors;
    for (const std::string& name : m_options.monitors) {
        if (const auto address = pw::ResolveIpv4(name))
            monitors.push_back(*address);
    }
    if (monitors.empty()) {
        m_error.store(kRemoteErrorStartup);
        return 0;
    }
    auto sockets = std::make_shared<Sockets>();
    if (sockets->send.Open()) {
        m_error.store(kRemoteErrorSocket);
        return 0;
    }
    // A monitor address may be a broadcast address of the user's network.
    if (sockets->send.SetBroadcast(true)) {
        m_error.store(kRemoteErrorBroadcast);
        return 0;
    }
    if (sockets->receive.Open()) {
        m_error.store(kRemoteErrorSocket);
        return 0;
    }
    // Monitors on this machine only: nothing outside it can even reach the receive port.
    const bool local_only = std::all_of(monitors.begin(), monitors.end(), IsLoopback);
    if (sockets->receive.Bind(local_only ? pw::kIpv4Loopback : pw::kIpv4Any, m_options.receive_port)) {
        m_error.store(kRemoteErrorBind);
        return 0;
    }
    m_monitors = std::move(monitors);
    m_sockets = std::move(sockets);
    m_up.store(true);
    return 1;
}

int RemoteLink::Stop()
{
    std::lock_guard guard(m_lock);
    if (!m_up.load())
        return 1;
    m_stopping.store(true);
    // The receiver may be waiting on the receive socket: wake it; the sockets close when it lets go of them.
    m_sockets->receive.Wake();
    m_sockets.reset();
    m_up.store(false);
    return 1;
}

void RemoteLink::InterruptReceive()
{
    std::lock_guard guard(m_lock);
    if (m_sockets)
        m_sockets->receive.Wake();
}

std::uint16_t RemoteLink::ReceivePort() const
{
    std::lock_guard guard(m_lock);
    return m_sockets ? m_sockets->receive.LocalPort() : 0;
}

bool RemoteLink::IsMonitor(std::uint32_t address) const
{
    std::lock_guard guard(m_lock);
    return std::find(m_monitors.begin(), m_monitors.end(), address) != m_monitors.end();
}

int RemoteLink::Send(const RemoteRecord& record)
{
    std::lock_guard guard(m_lock);
    if (!m_up.load() || !m_sockets)
        return 0;
    const auto bytes = record.Encode();
    bool sent = false;
    for (const std::uint32_t address : m_monitors)
        sent = !m_sockets->send.SendTo(bytes, {address, m_options.send_port}) || sent;
    return sent ? 1 : 0;
}

int RemoteLink::SendLine(std::string_view text)
{
    return Send(RemoteRecord::WithText(RemoteType::MailerLine, 0, text));
}

int RemoteLink::Receive(RemoteReceived& out)
{
    std::shared_ptr<Sockets> sockets;
    {
        std::lock_guard guard(m_lock);
        if (!m_up.load() || !m_sockets)
            return 0;
        sockets = m_sockets;
    }
    out.record.type = 0;
    // One byte more than a record, so that a longer datagram is told apart from a record.
    std::uint8_t buffer[kRemoteRecordSize + 1];
    for (;;) {
        const pw::ReceiveResult got = sockets->receive.Receive(buffer);
        if (got.status != pw::ReceiveStatus::Datagram)
            return -1;
        if (got.size != kRemoteRecordSize || !IsMonitor(got.from.address))
            continue;
        if (!RemoteRecord::Decode(std::span<const std::uint8_t>(buffer, kRemoteRecordSize), out.record))
            continue;
        out.from = got.from;
        m_last_heard.store(static_cast<std::int64_t>(pw::NowSeconds()));
        return static_cast<int>(kRemoteRecordSize);
    }
}

RemoteLink& TheRemoteLink()
{
    static RemoteLink link;
    return link;
}

int StartRemoteLink()
{
    return TheRemoteLink().Start();
}

int StopRemoteLink()
{
    return TheRemoteLink().Stop();
}

int SendRemoteRecord(const RemoteRecord& record)
{
    return TheRemoteLink().Send(record);
}

int SendRemoteLine(std::string_view text)
{
    return TheRemoteLink().SendLine(text);
}

int ReceiveRemoteRecord(RemoteReceived& out)
{
    return TheRemoteLink().Receive(out);
}

int RemoteLinkErrorCode()
{
    return TheRemoteLink().ErrorCode();
}

void LoadRemoteLinkSettings()
{
    CConfigList list;
    (void)list.LoadList("remote.cfg", 0);
    RemoteLinkOptions options;
    options.monitors =
        SplitMonitorList(ProfileGetString(ProfileSection::Common, kRemoteMonitorsKey, kRemoteMonitorsDefault));
    TheRemoteLink().SetOptions(std::move(options));
    TheRemoteLink().SetEnabled(list.INT1 != 0);
}

}  // namespace core
