#include "mailer/transfer/carrier_line.h"

#include <algorithm>

#include "mailer/emsi/session_traces.h"

namespace mailer {

namespace {

namespace ps = platform::serial;

constexpr std::size_t kMaxBlockRead = 64 * 1024;
// What a blocked write takes in at most; past it the other side waits for us as a real line would lose bytes.
constexpr std::size_t kMaxBuffered = 4 * 1024 * 1024;

}  // namespace

CarrierLine::CarrierLine(ps::Port port, std::function<bool()> stop) : m_port(port), m_stop(std::move(stop)) {}

bool CarrierLine::Carrier()
{
    return ps::ComCarrier(m_port);
}

bool CarrierLine::StopRequested()
{
    return m_stop && m_stop();
}

bool CarrierLine::SendByteWhileCarrier(std::uint8_t byte)
{
    return SendBlockWhileCarrier(&byte, 1);
}

bool CarrierLine::SendBlockWhileCarrier(const void* data, std::size_t length)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    TraceSentBlock(p, length);
    std::size_t done = 0;
    while (done < length) {
        done += ps::ComWriteBlock(m_port, p + done, length - done, kWriteTryMs);
        if (done == length)
            break;
        if (!Carrier() || StopRequested())
            return false;
        if (Buffered() < kMaxBuffered)
            (void)Fill(0);
    }
    return true;
}

bool CarrierLine::ReadByteWhileCarrier(bool one_try, std::uint8_t& byte)
{
    for (;;) {
        if (ReadByte(byte, kReadTryMs))
            return true;
        if (one_try || !Carrier() || StopRequested())
            return false;
    }
}

bool CarrierLine::ReadNewByte(std::uint8_t& byte, int timeout_ms)
{
    if (!Fill(timeout_ms))
        return false;
    byte = m_in[m_in_pos++];
    return true;
}

void CarrierLine::ClearInput()
{
    m_in.clear();
    m_in_pos = 0;
    ps::ComClearBuffer(m_port, ps::kReceiveBuffer);
}

void CarrierLine::Drain(int timeout_ms)
{
    (void)ps::ComDrain(m_port, timeout_ms);
}

std::int64_t CarrierLine::NowMs() const
{
    return ps::ComClockMs(m_port);
}

void CarrierLine::Sleep(int milliseconds)
{
    ps::ComSleep(m_port, milliseconds);
}

bool CarrierLine::Fill(int timeout_ms)
{
    if (m_in_pos == m_in.size()) {
        m_in.clear();
        m_in_pos = 0;
    } else if (m_in_pos > kMaxBlockRead) {
        m_in.erase(m_in.begin(), m_in.begin() + static_cast<std::ptrdiff_t>(m_in_pos));
        m_in_pos = 0;
    }
    const std::size_t before = m_in.size();
    std::size_t waiting = static_cast<std::size_t>(std::max(ps::ComRxCount(m_port), 0));
    if (waiting == 0) {
        std::uint8_t first = 0;
        if (timeout_ms <= 0 || !ps::ComReadByteTimeout(m_port, first, timeout_ms))
            return m_in.size() > m_in_pos;
        m_in.push_back(first);
        waiting = static_cast<std::size_t>(std::max(ps::ComRxCount(m_port), 0));
    }
    if (waiting > 0) {
        const std::size_t n = std::min(waiting, kMaxBlockRead);
        const std::size_t at = m_in.size();
        m_in.resize(at + n);
        m_in.resize(at + ps::ComReadBlock(m_port, m_in.data() + at, n, 0));
    }
    if (m_in.size() > before)
        TraceReceivedBlock(m_in.data() + before, m_in.size() - before);
    return m_in.size() > m_in_pos;
}

}  // namespace mailer
