#pragma once
// One open serial line as the port operations see it: bytes in and out with time-outs, carrier, purge, drain,
// DTR, the line settings, and the clock its time-outs run on. Backends: a descriptor (a tty, a pseudo-terminal,
// standard input and output, a socket; descriptor_line.h) and the in-process pair of the unit tests
// (line_pair.h). A line is used by one thread at a time.

#include <cstddef>
#include <cstdint>

namespace platform::serial {

// Flow flags of the line settings.
constexpr int kFlowHardware = 0x10;  // RTS/CTS
constexpr int kFlowSoftware = 0x80;  // XON/XOFF

struct LineSettings
{
    int baud = 0;
    int data_bits = 8;  // 7 or 8
    int stop_bits = 1;  // 1 or 2
    char parity = 'N';  // 'N', 'O' or 'E'
    int flow = 0;       // kFlowHardware | kFlowSoftware
};

// The time base of a line: every time-out of the line runs on it, and so do the pauses of the protocol code
// that works the line. Real lines use the steady clock; the in-process pair brings a virtual one.
class LineClock
{
public:
    virtual ~LineClock() = default;
    virtual std::int64_t NowMs() = 0;
    virtual void SleepMs(int milliseconds) = 0;
};

LineClock& SteadyLineClock();

class Line
{
public:
    virtual ~Line() = default;

    // Up to size bytes. When none is waiting it waits up to timeout_ms for the first (0: takes only what is
    // there); 0 after the time-out or once the other end is gone.
    virtual std::size_t Read(std::uint8_t* data, std::size_t size, int timeout_ms) = 0;
    // Writes until all bytes are out or timeout_ms has passed; the count written.
    virtual std::size_t Write(const std::uint8_t* data, std::size_t size, int timeout_ms) = 0;
    // Bytes that a read would take at once.
    virtual std::size_t Pending() = 0;
    // Drops what was received and not read, and what was written and not sent.
    virtual void Purge(bool input, bool output) = 0;
    // Waits until what was written has left; false when the time-out came first.
    virtual bool Drain(int timeout_ms) = 0;
    // A modem line's DCD; on a line without modem lines: the other end is still there.
    virtual bool Carrier() = 0;
    // false where the line has no DTR.
    virtual bool SetDtr(bool on) = 0;
    // Ends the call: a modem line drops DTR for a moment, any other line is closed (its other end then sees
    // the carrier go).
    virtual void HangUp() = 0;
    // false for settings the line cannot take; a line without termios takes any.
    virtual bool Configure(const LineSettings& settings) = 0;
    virtual LineClock& Clock() = 0;
    // DTR and RTS set together (TIOCMSET); false where the line has no modem lines.
    virtual bool SetModemControl(bool, bool) { return false; }
    // A descriptor that poll() reports readable when bytes come, -1 where there is none. Bytes the line has
    // buffered already (Pending) do not show on it.
    virtual int PollDescriptor() { return -1; }
};

}  // namespace platform::serial
