// The line over a real pseudo-terminal: the test holds the master side, the library opens the slave as it opens
// a modem's tty.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "platform/serial/com_port.h"
#include "platform/serial/descriptor_line.h"
#include "platform/serial/tty_device.h"
#include "platform/serial/uucp_lock.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ps = platform::serial;

constexpr ps::Port kPort = 9;

class TtyLineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(m_master, 0);
        ASSERT_EQ(::grantpt(m_master), 0);
        ASSERT_EQ(::unlockpt(m_master), 0);
        m_slave = ::ptsname(m_master);
        ps::SetLockDirectory(m_locks.Str());
        ps::SetPortDeviceResolver([this](int com) { return com == kPort + 1 ? m_slave : std::string(); });
    }
    void TearDown() override
    {
        ps::ComClosePort(kPort);
        ps::SetPortDeviceResolver(nullptr);
        ps::SetLockDirectory("/var/lock");
        if (m_master >= 0)
            ::close(m_master);
    }

    std::string LockPath() const { return m_locks / ps::DeviceLockName(m_slave); }

    void MasterWrite(std::string_view text) const
    {
        ASSERT_EQ(::write(m_master, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    testsupport::TempDir m_locks;
    int m_master = -1;
    std::string m_slave;
};

TEST_F(TtyLineTest, SettingsReadBack)
{
    std::string error;
    auto line = ps::OpenTtyDevice(m_slave, error);
    ASSERT_TRUE(line) << error;
    const int fd = dynamic_cast<ps::DescriptorLine&>(*line).ReadDescriptor();

    termios t{};
    ASSERT_EQ(::tcgetattr(fd, &t), 0);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);  // raw
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_NE(t.c_cflag & CLOCAL, 0u);
    EXPECT_EQ(t.c_cflag & HUPCL, 0u);
    int exclusive = 0;
    ASSERT_EQ(::ioctl(fd, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);

    // The pseudo-terminal keeps speed, stop bits and flow control; it always reports 8 bits without parity, so
    // those are read back from the settings the line would apply (TermiosOfSettings below).
    ps::LineSettings s;
    s.baud = 19200;
    s.data_bits = 7;
    s.stop_bits = 2;
    s.parity = 'O';
    s.flow = ps::kFlowHardware | ps::kFlowSoftware;
    ASSERT_TRUE(line->Configure(s));
    ASSERT_EQ(::tcgetattr(fd, &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B19200));
    EXPECT_EQ(::cfgetispeed(&t), static_cast<speed_t>(B19200));
    EXPECT_NE(t.c_cflag & CSTOPB, 0u);
    EXPECT_NE(t.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), static_cast<tcflag_t>(IXON | IXOFF));
    EXPECT_EQ(t.c_cflag & HUPCL, 0u);

    s = ps::LineSettings{};
    s.baud = 115200;
    ASSERT_TRUE(line->Configure(s));
    ASSERT_EQ(::tcgetattr(fd, &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B115200));
    EXPECT_EQ(t.c_cflag & (CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);

    s.baud = 12345;  // no such rate
    EXPECT_FALSE(line->Configure(s));
    EXPECT_FALSE(line->SetDtr(true));  // a pseudo-terminal has no modem lines
}

TEST_F(TtyLineTest, TimeOutsCountsAndCarrier)
{
    ASSERT_TRUE(ps::ComOpenPort(kPort)) << ps::ComLastError(kPort);
    EXPECT_TRUE(ps::ComCarrier(kPort));

    std::uint8_t b = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ps::ComReadByteTimeout(kPort, b, 60));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(59));

    MasterWrite("0123456789");
    char block[16] = {};
    ASSERT_EQ(ps::ComReadBlock(kPort, block, 4, 2000), 4u);
    EXPECT_EQ(std::string(block, 4), "0123");
    EXPECT_EQ(ps::ComRxCount(kPort), 6);
    EXPECT_EQ(ps::ComReadBlock(kPort, block, 16, 100), 6u);  // the rest, then the time-out
    EXPECT_EQ(std::string(block, 6), "456789");

    EXPECT_EQ(ps::ComWriteBlock(kPort, "ATZ\r", 4, 1000), 4u);
    EXPECT_TRUE(ps::ComDrain(kPort, 1000));
    char reply[8] = {};
    ASSERT_EQ(::read(m_master, reply, sizeof reply), 4);
    EXPECT_EQ(std::string(reply, 4), "ATZ\r");

    // The other side leaves: the carrier is gone and reads end at once.
    ::close(m_master);
    m_master = -1;
    EXPECT_FALSE(ps::ComCarrier(kPort));
    EXPECT_EQ(ps::ComReadBlock(kPort, block, 8, 1000), 0u);
}

TEST_F(TtyLineTest, LockFilesOfDeadAndLiveProcesses)
{
    // A process that has ended left its lock behind: it is taken over and ours while the port is open.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    testsupport::WriteFileText(LockPath(), std::to_string(child) + "\n");

    ASSERT_TRUE(ps::ComOpenPort(kPort)) << ps::ComLastError(kPort);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%10d\n", static_cast<int>(::getpid()));
    EXPECT_EQ(testsupport::ReadFileText(LockPath()), expected);
    ps::ComClosePort(kPort);
    EXPECT_NE(::access(LockPath().c_str(), F_OK), 0);

    // A live process holds it: the port stays closed and the lock stays.
    testsupport::WriteFileText(LockPath(), "         1\n");
    EXPECT_FALSE(ps::ComOpenPort(kPort));
    EXPECT_FALSE(ps::ComPortValid(kPort));
    EXPECT_NE(ps::ComLastError(kPort).find("locked by process 1"), std::string::npos);
    EXPECT_EQ(testsupport::ReadFileText(LockPath()), "         1\n");
}

TEST(TermiosOfSettings, Cases)
{
    struct Case
    {
        int bits, stop;
        char parity;
        int flow;
        tcflag_t cflag;  // of CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS
        tcflag_t iflag;  // of IXON | IXOFF
    };
    const Case cases[] = {
        {8, 1, 'N', 0, CS8, 0},
        {7, 1, 'E', 0, CS7 | PARENB, 0},
        {7, 2, 'O', 0, CS7 | CSTOPB | PARENB | PARODD, 0},
        {8, 1, 'N', ps::kFlowHardware, CS8 | CRTSCTS, 0},
        {8, 1, 'N', ps::kFlowSoftware, CS8, IXON | IXOFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << c.parity << c.stop << " flow " << c.flow);
        termios t{};
        t.c_cflag = HUPCL | CSTOPB | PARENB | CRTSCTS;  // what a previous user may have left
        t.c_iflag = IXON | IXANY;
        ps::LineSettings s;
        s.baud = 2400;
        s.data_bits = c.bits;
        s.stop_bits = c.stop;
        s.parity = c.parity;
        s.flow = c.flow;
        ASSERT_TRUE(ps::ApplyLineSettings(t, s));
        EXPECT_EQ(t.c_cflag & (CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS), c.cflag);
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY), c.iflag);
        EXPECT_EQ(t.c_cflag & (HUPCL | CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
        EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B2400));
    }
}

TEST(UucpLockName, Cases)
{
    EXPECT_EQ(ps::DeviceLockName("/dev/ttyS0"), "LCK..ttyS0");
    EXPECT_EQ(ps::DeviceLockName("/dev/pts/12"), "LCK..pts_12");
    EXPECT_EQ(ps::DeviceLockName("/tmp/x/ttyA"), "LCK..ttyA");
}

}  // namespace
