#include "mailer/emsi/emsi_link.h"

#include <algorithm>

#include "mailer/emsi/emsi_fields.h"
#include "mailer/emsi/session_traces.h"
#include "platform/serial/isdn.h"

namespace mailer {

namespace ps = platform::serial;

namespace {

constexpr int kPauseStepMs = 100;

}  // namespace

EmsiLink::EmsiLink(ps::Port port, std::function<bool()> aborted) : m_port(port), m_aborted(std::move(aborted)) {}

bool EmsiLink::Aborted()
{
    if (m_aborted)
        return m_aborted();
    return m_port == ps::kIsdnPort ? ps::IsdnConnected() == 0 : !ps::ComCarrier(m_port);
}

bool EmsiLink::ReadByte(std::uint8_t& byte, int timeout_ms)
{
    if (!ps::ComReadByteTimeout(m_port, byte, timeout_ms))
        return false;
    TraceReceivedByte(byte);
    return true;
}

std::size_t EmsiLink::ReadText(std::string& out, std::size_t length, int timeout_ms)
{
    const std::size_t start = out.size();
    out.resize(start + length);
    const std::size_t n = ps::ComReadBlock(m_port, out.data() + start, length, timeout_ms);
    out.resize(start + n);
    TraceReceivedBlock(out.data() + start, n);
    return n;
}

bool EmsiLink::Send(std::string_view bytes, int timeout_ms)
{
    TraceSentBlock(bytes.data(), bytes.size());
    if (m_port == ps::kIsdnPort) {
        for (std::size_t at = 0; at < bytes.size(); at += 0xFFFF) {
            const std::size_t n = std::min<std::size_t>(bytes.size() - at, 0xFFFF);
            ps::IsdnSend(bytes.data() + at, static_cast<std::uint16_t>(n));
        }
        return true;
    }
    for (char c : bytes) {
        if (!ps::ComWriteByteTimeout(m_port, static_cast<std::uint8_t>(c), timeout_ms))
            return false;
    }
    return true;
}

void EmsiLink::SendEmsiPacket(std::string_view packet)
{
    (void)Send(packet);
    std::string_view shown = packet;
    if (!shown.empty() && shown.back() == '\r')
        shown.remove_suffix(1);
    WriteEmsiTrace("** Sending to Remote : " + MaskEmsiPassword(shown) + "\n");
}

std::int64_t EmsiLink::NowMs()
{
    return ps::ComClockMs(m_port);
}

bool EmsiLink::Pause(int milliseconds)
{
    const std::int64_t end = NowMs() + milliseconds;
    for (;;) {
        if (Aborted())
            return false;
        const std::int64_t left = end - NowMs();
        if (left <= 0)
            return true;
        ps::ComSleep(m_port, static_cast<int>(std::min<std::int64_t>(left, kPauseStepMs)));
    }
}

void EmsiLink::ClearBuffers()
{
    ps::ComClearBuffer(m_port, ps::kTransmitBuffer);
    ps::ComClearBuffer(m_port, ps::kReceiveBuffer);
}

void EmsiLink::HangUp()
{
    ps::ComHangUp(m_port);
}

}  // namespace mailer
