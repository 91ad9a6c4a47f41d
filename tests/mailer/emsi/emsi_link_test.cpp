// The handshake's line over ISDN: packets go out as blocks through IsdnSend, bytes come in through port 250,
// and the session ends when the data connection does.
#include "mailer/emsi/emsi_link.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mailer/emsi/emsi_packets.h"
#include "platform/serial/isdn.h"
#include "platform/serial/isdn_socket_double.h"
#include "tests/mailer/support/emsi_station.h"

namespace {

namespace ps = platform::serial;

class EmsiLinkTest : public mailertest::EmsiStation
{
protected:
    void TearDown() override
    {
        ps::SetIsdnBackend(nullptr);
        EmsiStation::TearDown();
    }
};

TEST_F(EmsiLinkTest, IsdnCarriesTheHandshake)
{
    auto isdn = std::make_shared<ps::IsdnSocketDouble>();
    ps::SetIsdnBackend(isdn);
    mailer::EmsiLink link(ps::kIsdnPort);
    EXPECT_TRUE(link.Aborted());  // no call yet
    ASSERT_NE(ps::IsdnRegister(), 0);
    ASSERT_EQ(ps::IsdnDial("0123", {}, nullptr), 1);
    EXPECT_FALSE(link.Aborted());

    link.SendEmsiPacket(mailer::ShortEmsiPacket(mailer::kEmsiInq));
    const auto remote = isdn->RemoteLine();
    std::string got(15, '\0');
    ASSERT_EQ(remote->Read(reinterpret_cast<std::uint8_t*>(got.data()), got.size(), 1000), 15u);
    EXPECT_EQ(got, "**EMSI_INQC816\r");

    ASSERT_EQ(remote->Write(reinterpret_cast<const std::uint8_t*>("**EMSI_REQA77E\r"), 15, 1000), 15u);
    std::string in;
    EXPECT_EQ(link.ReadText(in, 15, 1000), 15u);
    EXPECT_EQ(mailer::ClassifyEmsi(in), mailer::kEmsiReqSeen);

    remote->HangUp();
    EXPECT_TRUE(link.Aborted());
    EXPECT_FALSE(link.Pause(1000));  // ends at once
}

}  // namespace
