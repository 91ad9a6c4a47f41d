#include "platform/serial/com_port.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/serial/line_pair.h"

namespace {

namespace ps = platform::serial;

constexpr ps::Port kPort = 3;

class ComPortTest : public testing::Test
{
protected:
    void SetUp() override
    {
        auto end = m_pair.TakeEnd(0);
        m_pair.SetScript(1, [this](ps::ScriptedPeer&, std::string_view arrived) { m_heard.append(arrived); });
        ps::ComAttachLine(kPort, std::move(end));
    }
    void TearDown() override
    {
        ps::ComClosePort(kPort);
        ps::SetPortOpener(nullptr);
        ps::SetPortDeviceResolver(nullptr);
    }

    ps::LinePair m_pair;
    std::string m_heard;
};

TEST_F(ComPortTest, BytesAndBlocksWithTheirTimeOuts)
{
    ASSERT_TRUE(ps::ComPortValid(kPort));
    EXPECT_TRUE(ps::ComOpenPort(kPort));  // open already: stays as it is
    EXPECT_TRUE(ps::ComEnableFifo(kPort, 128));
    EXPECT_TRUE(ps::ComPutChar(kPort, 'A'));
    EXPECT_TRUE(ps::ComWriteChar(kPort, 'T'));
    EXPECT_TRUE(ps::ComWriteByteTimeout(kPort, '\r', 100));
    EXPECT_EQ(ps::ComWriteBlock(kPort, "ATZ\r", 4, 100), 4u);
    EXPECT_EQ(m_heard, "AT\rATZ\r");

    m_pair.SendAt(1, 100, "OK");
    m_pair.SendAt(1, 700, "\r\n");
    std::uint8_t b = 0;
    EXPECT_FALSE(ps::ComReadByteTimeout(kPort, b, 50));
    EXPECT_EQ(ps::ComClockMs(kPort), 50);
    ASSERT_TRUE(ps::ComReadByteTimeout(kPort, b, 100));
    EXPECT_EQ(b, 'O');
    EXPECT_EQ(ps::ComClockMs(kPort), 100);
    EXPECT_EQ(ps::ComRxCount(kPort, 0), 1);

    // A block waits for all of its length or its whole time-out: the line end comes at 700, the block gives up
    // at 600 with what it has.
    char block[8] = {};
    EXPECT_EQ(ps::ComReadBlock(kPort, block, 4, 500), 1u);
    EXPECT_EQ(ps::ComClockMs(kPort), 600);
    EXPECT_EQ(ps::ComReadBlock(kPort, block, 2, 500), 2u);
    EXPECT_EQ(std::string(block, 2), "\r\n");
    EXPECT_EQ(ps::ComClockMs(kPort), 700);

    m_pair.SendAt(1, 800, "junk");
    ps::ComSleep(kPort, 100);
    EXPECT_EQ(ps::ComRxCount(kPort), 4);
    ps::ComClearBuffer(kPort, ps::kTransmitBuffer);
    ps::ComClearBuffer(kPort, ps::kReceiveBuffer);
    EXPECT_EQ(ps::ComRxCount(kPort), 0);
}

TEST_F(ComPortTest, CarrierHangUpAndClose)
{
    EXPECT_TRUE(ps::ComCarrier(kPort));
    m_pair.SetCarrier(false);
    EXPECT_FALSE(ps::ComCarrier(kPort));
    m_pair.SetCarrier(true);
    ps::ComSetTransferMode(kPort, 1);
    EXPECT_EQ(ps::ComTransferMode(kPort), 1);
    EXPECT_TRUE(ps::ComSetDtr(kPort, false));
    EXPECT_FALSE(m_pair.Dtr(0));
    EXPECT_TRUE(ps::ComSetLine(kPort, 57600, 8, 1, 'N', ps::kFlowHardware));
    EXPECT_EQ(m_pair.Settings(0).baud, 57600);
    EXPECT_EQ(m_pair.Settings(0).flow, ps::kFlowHardware);

    ps::ComHangUp(kPort);
    EXPECT_TRUE(m_pair.HungUp(0));
    EXPECT_FALSE(ps::ComCarrier(kPort));
    ps::ComClosePort(kPort);
    EXPECT_FALSE(ps::ComPortValid(kPort));
    EXPECT_EQ(ps::ComTransferMode(kPort), 0);

    // Every operation on a closed port fails quietly.
    std::uint8_t b = 0;
    EXPECT_FALSE(ps::ComPutChar(kPort, 'x'));
    EXPECT_FALSE(ps::ComReadByteTimeout(kPort, b, 10));
    EXPECT_EQ(ps::ComReadBlock(kPort, &b, 1, 10), 0u);
    EXPECT_FALSE(ps::ComCarrier(kPort));
    EXPECT_FALSE(ps::ComSetLine(kPort, 9600, 8, 1, 'N', 0));
    EXPECT_EQ(ps::ComRxCount(kPort), 0);
}

TEST_F(ComPortTest, PortsOpenTheDeviceTheSettingNames)
{
    EXPECT_EQ(ps::PortDevice(0), "/dev/ttyS0");
    EXPECT_EQ(ps::PortDevice(7), "/dev/ttyS7");
    ps::SetPortDeviceResolver([](int com) { return com == 2 ? std::string("/dev/ttyUSB0") : std::string(); });
    EXPECT_EQ(ps::PortDevice(1), "/dev/ttyUSB0");
    EXPECT_EQ(ps::PortDevice(0), "/dev/ttyS0");  // nothing set: the default

    std::vector<ps::Port> asked;
    ps::SetPortOpener([&](ps::Port port, std::string& error) -> std::unique_ptr<ps::Line> {
        asked.push_back(port);
        error = "busy";
        return nullptr;
    });
    EXPECT_FALSE(ps::ComOpenPort(5));
    EXPECT_FALSE(ps::ComPortValid(5));
    EXPECT_EQ(ps::ComLastError(5), "busy");
    EXPECT_EQ(asked, std::vector<ps::Port>{5});
    EXPECT_FALSE(ps::ComOpenPort(300));
}

}  // namespace
