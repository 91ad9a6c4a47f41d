#include "platform/serial/com_port.h"

#include <array>
#include <mutex>

#include "platform/serial/isdn.h"
#include "platform/serial/tty_device.h"

namespace platform::serial {

namespace {

struct PortSlot
{
    std::shared_ptr<Line> line;
    std::string error;
    int transfer_mode = 0;
};

struct PortTable
{
    std::mutex lock;
    std::array<PortSlot, kPortCount> slots;
    std::function<std::string(int)> resolver;
    PortOpener opener;
};

PortTable& Table()
{
    static PortTable table;
    return table;
}

bool InRange(Port port)
{
    return port >= 0 && port < kPortCount;
}

// The line under the port while it is open; port 250 is the ISDN data connection.
std::shared_ptr<Line> LineOf(Port port)
{
    if (port == kIsdnPort)
        return IsdnDataLine();
    if (!InRange(port))
        return nullptr;
    PortTable& t = Table();
    std::lock_guard guard(t.lock);
    return t.slots[static_cast<std::size_t>(port)].line;
}

// Puts the line under the port and hands back what was there, to be closed outside the table's lock.
std::shared_ptr<Line> ReplaceLine(Port port, std::shared_ptr<Line> line)
{
    PortTable& t = Table();
    std::lock_guard guard(t.lock);
    PortSlot& slot = t.slots[static_cast<std::size_t>(port)];
    std::shared_ptr<Line> old = std::move(slot.line);
    slot.line = std::move(line);
    slot.error.clear();
    slot.transfer_mode = 0;
    return old;
}

std::string DefaultDevice(int com_number)
{
    return "/dev/ttyS" + std::to_string(com_number - 1);
}

}  // namespace

void SetPortDeviceResolver(std::function<std::string(int com_number)> resolver)
{
    PortTable& t = Table();
    std::lock_guard guard(t.lock);
    t.resolver = std::move(resolver);
}

std::string PortDevice(Port port)
{
    std::function<std::string(int)> resolver;
    {
        PortTable& t = Table();
        std::lock_guard guard(t.lock);
        resolver = t.resolver;
    }
    std::string device = resolver ? resolver(port + 1) : std::string();
    return device.empty() ? DefaultDevice(port + 1) : device;
}

void SetPortOpener(PortOpener opener)
{
    PortTable& t = Table();
    std::lock_guard guard(t.lock);
    t.opener = std::move(opener);
}

void ComAttachLine(Port port, std::unique_ptr<Line> line)
{
    if (InRange(port) && port != kIsdnPort)
        (void)ReplaceLine(port, std::move(line));
}

std::string ComLastError(Port port)
{
    if (!InRange(port))
        return "no such port";
    PortTable& t = Table();
    std::lock_guard guard(t.lock);
    return t.slots[static_cast<std::size_t>(port)].error;
}

bool ComOpenPort(Port port)
{
    if (port == kIsdnPort)
        return true;
    if (!InRange(port))
        return false;
    PortOpener opener;
    {
        PortTable& t = Table();
        std::lock_guard guard(t.lock);
        if (t.slots[static_cast<std::size_t>(port)].line)
            return true;
        opener = t.opener;
    }
    std::string error;
    std::unique_ptr<Line> line = opener ? opener(port, error) : OpenTtyDevice(PortDevice(port), error);
    PortTable& t = Table();
    std::lock_guard guard(t.lock);
    PortSlot& slot = t.slots[static_cast<std::size_t>(port)];
    if (slot.line)  // another thread opened it meanwhile
        return true;
    slot.error = line ? std::string() : (error.empty() ? "cannot be opened" : error);
    slot.line = std::move(line);
    return slot.line != nullptr;
}

bool ComSetLine(Port port, int baud, int data_bits, int stop_bits, char parity, int flow)
{
    const auto line = LineOf(port);
    if (!line)
        return false;
    LineSettings s;
    s.baud = baud;
    s.data_bits = data_bits;
    s.stop_bits = stop_bits;
    s.parity = parity;
    s.flow = flow;
    return line->Configure(s);
}

void ComClosePort(Port port)
{
    if (InRange(port) && port != kIsdnPort)
        (void)ReplaceLine(port, nullptr);
}

bool ComPortValid(Port port)
{
    return LineOf(port) != nullptr;
}

bool ComEnableFifo(Port port, int)
{
    return ComPortValid(port);
}

void ComSetTransferMode(Port port, int on)
{
    if (!InRange(port))
        return;
    PortTable& t = Table();
    std::lock_guard guard(t.lock);
    t.slots[static_cast<std::size_t>(port)].transfer_mode = on;
}

int ComTransferMode(Port port)
{
    if (!InRange(port))
        return 0;
    PortTable& t = Table();
    std::lock_guard guard(t.lock);
    return t.slots[static_cast<std::size_t>(port)].transfer_mode;
}

bool ComWriteChar(Port port, char c)
{
    return ComWriteByteTimeout(port, static_cast<std::uint8_t>(c), kDefaultWriteTimeoutMs);
}

bool ComPutChar(Port port, std::uint8_t byte)
{
    return ComWriteByteTimeout(port, byte, kDefaultWriteTimeoutMs);
}

bool ComWriteByteTimeout(Port port, std::uint8_t byte, int timeout_ms)
{
    const auto line = LineOf(port);
    return line && line->Write(&byte, 1, timeout_ms) == 1;
}

bool ComReadByteTimeout(Port port, std::uint8_t& byte, int timeout_ms)
{
    const auto line = LineOf(port);
    return line && line->Read(&byte, 1, timeout_ms) == 1;
}

std::size_t ComWriteBlock(Port port, const void* data, std::size_t length, int timeout_ms)
{
    const auto line = LineOf(port);
    return line ? line->Write(static_cast<const std::uint8_t*>(data), length, timeout_ms) : 0;
}

std::size_t ComReadBlock(Port port, void* data, std::size_t length, int timeout_ms)
{
    const auto line = LineOf(port);
    if (!line)
        return 0;
    auto* out = static_cast<std::uint8_t*>(data);
    LineClock& clock = line->Clock();
    const std::int64_t deadline = clock.NowMs() + std::max(timeout_ms, 0);
    std::size_t done = 0;
    while (done < length) {
        const std::int64_t left = deadline - clock.NowMs();
        const std::size_t n = line->Read(out + done, length - done, left > 0 ? static_cast<int>(left) : 0);
        if (n == 0 && (left <= 0 || !line->Carrier()))
            break;
        done += n;
    }
    return done;
}

int ComRxCount(Port port, int)
{
    const auto line = LineOf(port);
    return line ? static_cast<int>(std::min<std::size_t>(line->Pending(), 0x7FFFFFFF)) : 0;
}

void ComClearBuffer(Port port, int direction)
{
    if (const auto line = LineOf(port))
        line->Purge(direction == kReceiveBuffer, direction == kTransmitBuffer);
}

bool ComCarrier(Port port)
{
    const auto line = LineOf(port);
    return line && line->Carrier();
}

bool ComDrain(Port port, int timeout_ms)
{
    const auto line = LineOf(port);
    return line && line->Drain(timeout_ms);
}

bool ComSetDtr(Port port, bool on)
{
    const auto line = LineOf(port);
    return line && line->SetDtr(on);
}

bool ComSetModemControl(Port port, bool dtr, bool rts)
{
    const auto line = LineOf(port);
    return line && line->SetModemControl(dtr, rts);
}

int ComPollDescriptor(Port port)
{
    const auto line = LineOf(port);
    return line ? line->PollDescriptor() : -1;
}

void ComHangUp(Port port)
{
    if (port == kIsdnPort) {
        (void)IsdnHangUp();
        return;
    }
    if (const auto line = LineOf(port))
        line->HangUp();
}

std::int64_t ComClockMs(Port port)
{
    const auto line = LineOf(port);
    return line ? line->Clock().NowMs() : SteadyLineClock().NowMs();
}

void ComSleep(Port port, int milliseconds)
{
    const auto line = LineOf(port);
    (line ? line->Clock() : SteadyLineClock()).SleepMs(milliseconds);
}

}  // namespace platform::serial
