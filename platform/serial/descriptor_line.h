#pragma once
// A line over file descriptors: a serial tty, a pseudo-terminal, standard input and output, a socket. Reads come
// from a buffer of our own that one read() refills; poll() waits only while it is empty, so a burst of bytes
// costs one system call and not one per byte. Carrier is DCD where the descriptor has modem lines, else the
// other end still being there (no hang-up seen on either descriptor).

#include <cstddef>
#include <cstdint>
#include <string>
#include <termios.h>
#include <vector>

#include "platform/serial/line.h"
#include "platform/serial/uucp_lock.h"

namespace platform::serial {

class DescriptorLine final : public Line
{
public:
    // read_fd and write_fd may be the same; both are made non-blocking, and closed at the end when owned.
    DescriptorLine(int read_fd, int write_fd, bool owned);
    ~DescriptorLine() override;
    DescriptorLine(const DescriptorLine&) = delete;
    DescriptorLine& operator=(const DescriptorLine&) = delete;

    // Keeps the device's lock file until the descriptors are closed.
    void AdoptLock(UucpLock lock) { m_lock = std::move(lock); }

    std::size_t Read(std::uint8_t* data, std::size_t size, int timeout_ms) override;
    std::size_t Write(const std::uint8_t* data, std::size_t size, int timeout_ms) override;
    std::size_t Pending() override;
    void Purge(bool input, bool output) override;
    bool Drain(int timeout_ms) override;
    bool Carrier() override;
    bool SetDtr(bool on) override;
    void HangUp() override;
    bool Configure(const LineSettings& settings) override;
    LineClock& Clock() override { return SteadyLineClock(); }
    bool SetModemControl(bool dtr, bool rts) override;
    int PollDescriptor() override { return m_hung_up ? -1 : m_read_fd; }

    bool HasModemLines() const { return m_modem_lines; }
    int ReadDescriptor() const { return m_read_fd; }

private:
    // One read() into the empty buffer, waiting up to the time-out for data; false when nothing came.
    bool Fill(int timeout_ms);
    void CloseDescriptors();

    int m_read_fd = -1;
    int m_write_fd = -1;
    bool m_owned = false;
    bool m_tty = false;          // termios applies
    bool m_modem_lines = false;  // TIOCMGET answers: DCD and DTR are real
    bool m_socket = false;       // writes go through send() without SIGPIPE
    bool m_hung_up = false;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_head = 0;
    std::size_t m_tail = 0;
    UucpLock m_lock;
};

// The termios speed constant of a baud rate; 0 for a rate the tty layer does not know.
unsigned BaudConstant(int baud);
// Raw mode with the settings: speed, CS7 or CS8, CSTOPB, PARENB and PARODD, CRTSCTS for kFlowHardware,
// IXON and IXOFF for kFlowSoftware, CLOCAL, and HUPCL cleared. false for a rate the tty layer does not know.
bool ApplyLineSettings(termios& t, const LineSettings& settings);

}  // namespace platform::serial
