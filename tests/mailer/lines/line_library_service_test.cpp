#include "mailer/lines/line_library_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/lines/modem_settings.h"
#include "core/logs/mailer_log.h"
#include "platform/serial/com_port.h"
#include "platform/serial/isdn.h"
#include "platform/serial/isdn_socket_double.h"
#include "platform/serial/library_owner.h"
#include "tests/mailer/support/emsi_station.h"

namespace {

namespace ps = platform::serial;

class LineLibraryServiceTest : public mailertest::EmsiStation
{
protected:
    void TearDown() override
    {
        ps::SetPortDeviceResolver(nullptr);
        ps::SetLibraryLog(nullptr);
        ps::SetOwnerWindow(nullptr);
        mailer::LineLibrary().IsdnSetStatusBlock(nullptr);
        ps::SetIsdnBackend(nullptr);
        EmsiStation::TearDown();
    }
};

TEST_F(LineLibraryServiceTest, PortsAreTheDevicesOfTheProfile)
{
    testsupport::WriteFileText(m_dir / "vesk.ini", "[Common]\r\nComDevice2=/dev/ttyUSB0\r\n");
    EXPECT_EQ(mailer::ComDeviceSetting(1), "/dev/ttyS0");
    EXPECT_EQ(mailer::ComDeviceSetting(2), "/dev/ttyUSB0");

    mailer::LineLibrary().SetOwnerWindow(nullptr);
    EXPECT_EQ(ps::PortDevice(1), "/dev/ttyUSB0");
    EXPECT_EQ(ps::PortDevice(3), "/dev/ttyS3");
    ps::LibraryLog("Removed stale lock file /var/lock/LCK..ttyS0");
    EXPECT_TRUE(m_receiver.HasLine("Removed stale lock file /var/lock/LCK..ttyS0"));
}

TEST_F(LineLibraryServiceTest, StatusBlockShowsTheIsdnConnection)
{
    auto isdn = std::make_shared<ps::IsdnSocketDouble>();
    ps::SetIsdnBackend(isdn);
    mailer::IsdnStatusBlock block{};
    mailer::LineLibrary().IsdnSetStatusBlock(&block);
    ASSERT_NE(ps::IsdnRegister(), 0);
    ASSERT_EQ(ps::IsdnDial("0123", {}, nullptr), 1);
    EXPECT_EQ(block[0], 1);
    mailer::LineLibrary().IsdnRelease();
    EXPECT_FALSE(isdn->Registered());
    EXPECT_EQ(block[0], 0);
}

TEST_F(LineLibraryServiceTest, TheBoundBlockIsTheSharedModemRecordUntilItGoesAway)
{
    core::CConfigList& own_list = mailer::DetectedModemList();
    core::ModemSettings settings = core::DefaultModemSettings();
    {
        mailer::ModemSettingsBlock block{};
        core::CConfigList detected;
        mailer::LineLibrary().BindModemSettings(&block, &detected);
        EXPECT_EQ(&mailer::DetectedModemList(), &detected);
        // The main window fills the block after binding it; the mailer reads the record from it.
        const core::ModemRecordBytes bytes = core::EncodeModemSettings(settings);
        std::copy(bytes.begin(), bytes.end(), block.begin());
        EXPECT_EQ(core::SharedModemSettings().dialCommand, "ATDP");
        // What the setup puts into the shared record lands in the block.
        settings.speed = 115200;
        core::SetSharedModemSettings(settings);
        EXPECT_EQ(core::DecodeModemSettings(block).speed, 115200);
    }
    // The block went away: the record keeps its last values, and the list is this room's again.
    EXPECT_EQ(core::SharedModemSettings().speed, 115200);
    EXPECT_EQ(&mailer::DetectedModemList(), &own_list);
    settings.speed = 2400;
    core::SetSharedModemSettings(settings);
    EXPECT_EQ(core::SharedModemSettings().speed, 2400);
}

}  // namespace
