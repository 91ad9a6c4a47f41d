#include "platform/serial/descriptor_line.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace platform::serial {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr int kHangUpDtrLowMs = 500;  // long enough for any modem to see DTR drop
constexpr int kDrainStepMs = 10;

class SteadyClock final : public LineClock
{
public:
    std::int64_t NowMs() override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void SleepMs(int milliseconds) override
    {
        if (milliseconds > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

std::int64_t Now()
{
    return SteadyLineClock().NowMs();
}

int Remaining(std::int64_t deadline)
{
    const std::int64_t left = deadline - Now();
    return left <= 0 ? 0 : static_cast<int>(std::min<std::int64_t>(left, 0x7FFFFFFF));
}

void MakeNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && !(flags & O_NONBLOCK))
        (void)::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

bool IsSocket(int fd)
{
    struct stat st
    {
    };
    return ::fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode);
}

// poll() on one descriptor; the revents, 0 after the time-out.
short PollOne(int fd, short events, int timeout_ms)
{
    pollfd p{fd, events, 0};
    for (;;) {
        const int r = ::poll(&p, 1, timeout_ms);
        if (r > 0)
            return p.revents;
        if (r == 0 || errno != EINTR)
            return 0;
    }
}

}  // namespace

LineClock& SteadyLineClock()
{
    static SteadyClock clock;
    return clock;
}

unsigned BaudConstant(int baud)
{
    struct Rate
    {
        int baud;
        speed_t constant;
    };
    static constexpr Rate kRates[] = {
        {300, B300},       {600, B600},       {1200, B1200},     {2400, B2400},   {4800, B4800},
        {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600}, {115200, B115200},
        {230400, B230400}, {460800, B460800}, {921600, B921600},
    };
    for (const Rate& r : kRates) {
        if (r.baud == baud)
            return r.constant;
    }
    return 0;
}

DescriptorLine::DescriptorLine(int read_fd, int write_fd, bool owned)
    : m_read_fd(read_fd), m_write_fd(write_fd), m_owned(owned), m_buffer(kBufferSize)
{
    MakeNonBlocking(m_read_fd);
    if (m_write_fd != m_read_fd)
        MakeNonBlocking(m_write_fd);
    m_tty = ::isatty(m_read_fd) == 1;
    int bits = 0;
    m_modem_lines = m_tty && ::ioctl(m_read_fd, TIOCMGET, &bits) == 0;
    m_socket = IsSocket(m_write_fd);
}

DescriptorLine::~DescriptorLine()
{
    CloseDescriptors();
}

void DescriptorLine::CloseDescriptors()
{
    if (m_owned) {
        if (m_read_fd >= 0)
            ::close(m_read_fd);
        if (m_write_fd >= 0 && m_write_fd != m_read_fd)
            ::close(m_write_fd);
    }
    m_read_fd = m_write_fd = -1;
    m_lock.Release();
}

bool DescriptorLine::Fill(int timeout_ms)
{
    if (m_read_fd < 0)
        return false;
    const std::int64_t deadline = Now() + std::max(timeout_ms, 0);
    for (;;) {
        const ssize_t n = ::read(m_read_fd, m_buffer.data(), m_buffer.size());
        if (n > 0) {
            m_head = 0;
            m_tail = static_cast<std::size_t>(n);
            return true;
        }
        if (n == 0) {  // the writer is gone (a pipe, a pseudo-terminal whose other side closed)
            m_hung_up = true;
            return false;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            m_hung_up = true;  // EIO: the other side of a pseudo-terminal hung up
            return false;
        }
        const int left = Remaining(deadline);
        if (left == 0)
            return false;
        const short ev = PollOne(m_read_fd, POLLIN, left);
        if (ev == 0)
            return false;
        if (!(ev & POLLIN) && (ev & (POLLHUP | POLLERR | POLLNVAL))) {
            m_hung_up = true;
            return false;
        }
    }
}

std::size_t DescriptorLine::Read(std::uint8_t* data, std::size_t size, int timeout_ms)
{
    if (size == 0)
        return 0;
    if (m_head == m_tail && !Fill(timeout_ms))
        return 0;
    const std::size_t n = std::min(size, m_tail - m_head);
    std::memcpy(data, m_buffer.data() + m_head, n);
    m_head += n;
    return n;
}

std::size_t DescriptorLine::Write(const std::uint8_t* data, std::size_t size, int timeout_ms)
{
    if (m_write_fd < 0)
        return 0;
    const std::int64_t deadline = Now() + std::max(timeout_ms, 0);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = m_socket ? ::send(m_write_fd, data + done, size - done, MSG_NOSIGNAL)
                                   : ::write(m_write_fd, data + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const int left = Remaining(deadline);
            if (left == 0)
                break;
            const short ev = PollOne(m_write_fd, POLLOUT, left);
            if (ev & (POLLHUP | POLLERR | POLLNVAL)) {
                m_hung_up = true;
                break;
            }
            continue;
        }
        m_hung_up = true;  // EPIPE, EIO: nobody reads the other end any more
        break;
    }
    return done;
}

std::size_t DescriptorLine::Pending()
{
    std::size_t pending = m_tail - m_head;
    int waiting = 0;
    if (m_read_fd >= 0 && ::ioctl(m_read_fd, FIONREAD, &waiting) == 0 && waiting > 0)
        pending += static_cast<std::size_t>(waiting);
    return pending;
}

void DescriptorLine::Purge(bool input, bool output)
{
    if (input) {
        m_head = m_tail = 0;
        if (m_tty) {
            (void)::tcflush(m_read_fd, TCIFLUSH);
        } else if (m_read_fd >= 0) {
            // A pipe or socket has no flush: what is waiting is read and dropped.
            for (int i = 0; i < 64 && ::read(m_read_fd, m_buffer.data(), m_buffer.size()) > 0; ++i) {
            }
        }
    }
    if (output && m_tty && m_write_fd >= 0)
        (void)::tcflush(m_write_fd, TCOFLUSH);
}

bool DescriptorLine::Drain(int timeout_ms)
{
    if (!m_tty || m_write_fd < 0)
        return true;
    const std::int64_t deadline = Now() + std::max(timeout_ms, 0);
    for (;;) {
        int queued = 0;
        if (::ioctl(m_write_fd, TIOCOUTQ, &queued) != 0)
            return ::tcdrain(m_write_fd) == 0;
        if (queued <= 0)
            return true;
        if (Remaining(deadline) == 0)
            return false;
        SteadyLineClock().SleepMs(std::min(kDrainStepMs, Remaining(deadline)));
    }
}

bool DescriptorLine::Carrier()
{
    if (m_read_fd < 0 || m_hung_up)
        return false;
    if (m_modem_lines) {
        int bits = 0;
        return ::ioctl(m_read_fd, TIOCMGET, &bits) == 0 && (bits & TIOCM_CAR) != 0;
    }
    // No DCD: the other end is there while neither descriptor reports a hang-up. What it sent before it went
    // can still be read.
    if (PollOne(m_read_fd, POLLIN, 0) & (POLLHUP | POLLERR | POLLNVAL))
        return false;
    return m_write_fd == m_read_fd || !(PollOne(m_write_fd, POLLOUT, 0) & (POLLHUP | POLLERR | POLLNVAL));
}

bool DescriptorLine::SetDtr(bool on)
{
    if (!m_modem_lines)
        return false;
    int bits = TIOCM_DTR;
    return ::ioctl(m_read_fd, on ? TIOCMBIS : TIOCMBIC, &bits) == 0;
}

bool DescriptorLine::SetModemControl(bool dtr, bool rts)
{
    if (!m_modem_lines)
        return false;
    int bits = 0;
    if (::ioctl(m_read_fd, TIOCMGET, &bits) != 0)
        return false;
    bits = dtr ? bits | TIOCM_DTR : bits & ~TIOCM_DTR;
    bits = rts ? bits | TIOCM_RTS : bits & ~TIOCM_RTS;
    return ::ioctl(m_read_fd, TIOCMSET, &bits) == 0;
}

void DescriptorLine::HangUp()
{
    if (m_modem_lines) {
        (void)SetDtr(false);
        Clock().SleepMs(kHangUpDtrLowMs);
        (void)SetDtr(true);
        return;
    }
    CloseDescriptors();
    m_hung_up = true;
}

bool ApplyLineSettings(termios& t, const LineSettings& settings)
{
    ::cfmakeraw(&t);
    if (settings.baud != 0) {
        const speed_t speed = BaudConstant(settings.baud);
        if (speed == 0)
            return false;
        ::cfsetispeed(&t, speed);
        ::cfsetospeed(&t, speed);
    }
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS | HUPCL);
    t.c_cflag |= (settings.data_bits == 7 ? CS7 : CS8) | CLOCAL | CREAD;
    if (settings.stop_bits == 2)
        t.c_cflag |= CSTOPB;
    if (settings.parity == 'E' || settings.parity == 'O') {
        t.c_cflag |= PARENB;
        if (settings.parity == 'O')
            t.c_cflag |= PARODD;
    }
    if (settings.flow & kFlowHardware)
        t.c_cflag |= CRTSCTS;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (settings.flow & kFlowSoftware)
        t.c_iflag |= IXON | IXOFF;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return true;
}

bool DescriptorLine::Configure(const LineSettings& settings)
{
    if (!m_tty)
        return true;
    termios t{};
    return ::tcgetattr(m_read_fd, &t) == 0 && ApplyLineSettings(t, settings) &&
           ::tcsetattr(m_read_fd, TCSANOW, &t) == 0;
}

}  // namespace platform::serial
