#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include "mailer/listener/dcb_overrides.h"
#include "mailer/listener/line_splitter.h"
#include "mailer/listener/listener_ports.h"
#include "mailer/listener/ring_lines.h"
#include "platform/serial/com_port.h"
#include "platform/serial/tty_device.h"
#include "tests/mailer/support/emsi_station.h"

namespace {

namespace ps = platform::serial;

bool Rings(mailer::RingLineReader& reader, std::string_view bytes)
{
    bool rang = false;
    for (const char c : bytes)
        rang = reader.Add(static_cast<std::uint8_t>(c)) || rang;
    return rang;
}

TEST(RingLines, ARingIsTheModemsRingLine)
{
    struct Case
    {
        const char* bytes;
        bool ring;
    };
    const Case cases[] = {
        {"RING\r\n", true},           {"\r\nring\r", true},      {"  RING  \n", true}, {"RING 0301234567\r", true},
        {"RINGING\r\n", false},       {"RING", false},           {"OK\r\n", false},    {"\x01\xffRING\r", false},
        {"CONNECT 33600\r\n", false}, {"NO CARRIER\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        mailer::RingLineReader reader;
        EXPECT_EQ(Rings(reader, c.bytes), c.ring);
    }
    // A long line of noise does not hide the next ring.
    mailer::RingLineReader reader;
    EXPECT_FALSE(Rings(reader, std::string(5000, 'x')));
    EXPECT_TRUE(Rings(reader, "\r\nRING\r\n"));
}

class LineSplitterTest : public mailertest::EmsiStation
{
};

TEST_F(LineSplitterTest, ARingCountsOnlyWithinTheIntervalAfterThePreviousOne)
{
    mailer::LineSplitter splitter;
    const mailer::LineSplitterSetup on{1, 3, 8};
    EXPECT_TRUE(splitter.Check(1, on, 1000));  // the first ring after a long pause
    EXPECT_TRUE(m_receiver.HasLine("Line-splitter enabled now for 1st modem"));
    EXPECT_TRUE(m_receiver.HasLine("Next_Ring_Intervall=[3,8]"));
    EXPECT_FALSE(splitter.Check(1, on, 1005));  // inside [3,8]: answered
    EXPECT_TRUE(m_receiver.HasLine("Line-splitter: timediff=5 Sec.=>OK, accepting call"));
    EXPECT_TRUE(splitter.Check(1, on, 1006));   // too soon
    EXPECT_TRUE(splitter.Check(1, on, 1020));   // too late
    EXPECT_FALSE(splitter.Check(1, on, 1028));  // 8: still inside

    // Only the lines it is on for.
    EXPECT_FALSE(splitter.Check(2, on, 2000));
    EXPECT_FALSE(splitter.Check(1, {0, 3, 8}, 5000));
    const mailer::LineSplitterSetup second{2, 3, 8};
    EXPECT_TRUE(splitter.Check(2, second, 6000));
    EXPECT_TRUE(m_receiver.HasLine("Line-splitter enabled now for 2nd modem"));
}

TEST(DcbOverrides, TheLinesOfTheFile)
{
    struct Case
    {
        const char* text;
        int dtr;
        int rts;
        bool outx_cts;
        bool outx_dsr;
        bool dsr_sensitivity;
        int flow;
    };
    const Case cases[] = {
        {"", 1, 1, false, false, false, 0},
        {"RTS 2\r\n", 1, 2, false, false, false, ps::kFlowHardware},
        {"; RTS 2\n", 1, 1, false, false, false, 0},
        {"rts 0\ndtr 0\n", 0, 0, false, false, false, 0},
        {"OUTXCTS 1\n", 1, 1, true, false, false, ps::kFlowHardware},
        {"OUTXCTS 2\n", 1, 1, false, false, false, 0},  // bit 0 only
        {"OUTXDSR 3\nDSRSEN 1\n", 1, 1, false, true, true, 0},
        {"DTR\nRTS x\nDTR 7\n", 1, 1, false, false, false, 0},  // too few fields, no number, out of range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const mailer::DcbControl d = mailer::ParseDcbOverrides(c.text);
        EXPECT_EQ(d.dtr_control, c.dtr);
        EXPECT_EQ(d.rts_control, c.rts);
        EXPECT_EQ(d.outx_cts, c.outx_cts);
        EXPECT_EQ(d.outx_dsr, c.outx_dsr);
        EXPECT_EQ(d.dsr_sensitivity, c.dsr_sensitivity);
        EXPECT_EQ(mailer::DcbFlowFlags(d), c.flow);
    }
}

// The station's ports on a pseudo-terminal: a RING line ends the wait, other bytes do not, nor does the wake
// event's absence; the event ends it at once.
class StationListenerPorts : public mailertest::EmsiStation
{
};

TEST_F(StationListenerPorts, RingsOnAPseudoTerminalAndTheWakeEvent)
{
    int master = -1;
    int slave = -1;
    char name[128] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    constexpr ps::Port kPort = 40;
    ps::SetPortOpener([&name](ps::Port, std::string& error) { return ps::OpenTtyDevice(name, error); });
    core::ModemSettings record = core::DefaultModemSettings();
    record.comPort = kPort + 1;
    const std::unique_ptr<mailer::ListenerPorts> ports = mailer::MakeStationListenerPorts();
    std::string error;
    ASSERT_TRUE(ports->Open(1, record, error)) << error;
    mailer::WakeEvent wake;

    ASSERT_EQ(::write(master, "OK\r\nNO CARRIER\r\n", 16), 16);
    EXPECT_EQ(ports->WaitRing(wake, 300).end, mailer::RingWaitEnd::Timeout);
    ASSERT_EQ(::write(master, "\r\nRING\r\n", 8), 8);
    const mailer::RingWait rang = ports->WaitRing(wake, 10000);
    EXPECT_EQ(rang.end, mailer::RingWaitEnd::Ring);
    EXPECT_EQ(rang.line, 1);
    wake.Signal();
    EXPECT_EQ(ports->WaitRing(wake, 10000).end, mailer::RingWaitEnd::Woken);
    wake.Reset();
    EXPECT_FALSE(ports->Pause(wake, 0));

    ports->CloseAll();
    EXPECT_FALSE(ps::ComPortValid(kPort));
    ps::SetPortOpener({});
    ::close(slave);
    ::close(master);
}

}  // namespace
