#include "platform/serial/isdn.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <string>

#include "platform/serial/com_port.h"
#include "platform/serial/isdn_socket_double.h"

namespace {

namespace ps = platform::serial;

std::uint32_t StatusFlag(const std::array<std::uint8_t, ps::kIsdnStatusBlockSize>& block)
{
    return block[0] | block[1] << 8 | block[2] << 16 | static_cast<std::uint32_t>(block[3]) << 24;
}

class IsdnTest : public testing::Test
{
protected:
    void TearDown() override
    {
        ps::SetIsdnBackend(nullptr);
        ps::IsdnSetStatusBlock(nullptr);
        ps::IsdnSetAbortCallback(nullptr);
    }
    std::array<std::uint8_t, ps::kIsdnStatusBlockSize> m_block{};
    const std::array<std::string, 3> m_msns{"123", "", ""};
};

TEST_F(IsdnTest, WithoutADeviceEveryPathFindsNoLine)
{
    ps::IsdnSetStatusBlock(m_block.data());
    EXPECT_EQ(ps::IsdnRegister(), 0);
    EXPECT_EQ(ps::IsdnListen(4), 0);
    EXPECT_EQ(ps::IsdnPollIncoming(0), 0);
    EXPECT_EQ(ps::IsdnDial("0123", m_msns, nullptr), 0);
    EXPECT_EQ(ps::IsdnConnected(), 0);
    EXPECT_NE(ps::IsdnHangUp(), 0);
    EXPECT_FALSE(ps::ComPortValid(ps::kIsdnPort));
    ps::IsdnSend("x", 1);
    EXPECT_EQ(StatusFlag(m_block), 0u);
}

TEST_F(IsdnTest, DialledCallCarriesBytesBothWaysUntilTheRemoteHangsUp)
{
    auto isdn = std::make_shared<ps::IsdnSocketDouble>();
    ps::SetIsdnBackend(isdn);
    ps::IsdnSetStatusBlock(m_block.data());
    EXPECT_EQ(ps::IsdnDial("0123", m_msns, nullptr), 0);  // not registered yet
    ASSERT_NE(ps::IsdnRegister(), 0);

    isdn->SetDialResult(2);
    EXPECT_EQ(ps::IsdnDial("0123", m_msns, nullptr), 2);  // busy
    EXPECT_EQ(ps::IsdnConnected(), 0);
    isdn->SetDialResult(1);
    std::atomic<int> abort_word{1};
    EXPECT_EQ(ps::IsdnDial("0123", m_msns, &abort_word), 0);
    abort_word = 0;
    ps::IsdnSetAbortCallback([] { return 1; });
    EXPECT_EQ(ps::IsdnDial("0123", m_msns, &abort_word), 0);
    ps::IsdnSetAbortCallback(nullptr);

    ASSERT_EQ(ps::IsdnDial("0123", m_msns, &abort_word), 1);
    EXPECT_EQ(isdn->Dialled().back(), "0123");
    EXPECT_NE(ps::IsdnConnected(), 0);
    EXPECT_EQ(StatusFlag(m_block), 1u);
    EXPECT_TRUE(ps::ComPortValid(ps::kIsdnPort));

    ps::IsdnSend("**EMSI_INQC816\r", 15);
    auto remote = isdn->RemoteLine();
    ASSERT_TRUE(remote);
    std::string got(15, '\0');
    EXPECT_EQ(remote->Read(reinterpret_cast<std::uint8_t*>(got.data()), got.size(), 1000), 15u);
    EXPECT_EQ(got, "**EMSI_INQC816\r");
    ASSERT_EQ(remote->Write(reinterpret_cast<const std::uint8_t*>("ok"), 2, 1000), 2u);
    std::uint8_t b = 0;
    ASSERT_TRUE(ps::ComReadByteTimeout(ps::kIsdnPort, b, 1000));
    EXPECT_EQ(b, 'o');

    remote->HangUp();
    EXPECT_EQ(ps::IsdnConnected(), 0);
    EXPECT_EQ(StatusFlag(m_block), 0u);
    EXPECT_FALSE(ps::ComCarrier(ps::kIsdnPort));
}

TEST_F(IsdnTest, IncomingCallIsAnsweredWhileListening)
{
    auto isdn = std::make_shared<ps::IsdnSocketDouble>();
    ps::SetIsdnBackend(isdn);
    ps::IsdnSetStatusBlock(m_block.data());
    isdn->OfferIncomingCall();
    EXPECT_EQ(ps::IsdnPollIncoming(0), 0);  // not registered: the call is not seen
    ASSERT_NE(ps::IsdnRegister(), 0);
    EXPECT_NE(ps::IsdnListen(4), 0);
    EXPECT_EQ(isdn->ListenMode(), 4);
    ASSERT_NE(ps::IsdnPollIncoming(0), 0);
    EXPECT_EQ(StatusFlag(m_block), 1u);
    ps::IsdnBeginIncoming();
    EXPECT_TRUE(isdn->InIncoming());
    ps::IsdnEndIncoming();
    EXPECT_NE(ps::IsdnHangUp(), 0);
    EXPECT_EQ(isdn->HangUps(), 1);
    EXPECT_EQ(ps::IsdnConnected(), 0);
    EXPECT_EQ(StatusFlag(m_block), 0u);
    ps::IsdnRelease();
    EXPECT_FALSE(isdn->Registered());
}

}  // namespace
