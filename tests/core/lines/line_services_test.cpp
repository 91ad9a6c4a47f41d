// The process-wide line services on their lists, the profile and the call clock.

#include "core/lines/call_clock.h"
#include "core/lines/dial_break.h"
#include "core/lines/incoming_times.h"
#include "core/lines/isdn_msns.h"
#include "core/lines/line_lists.h"
#include "core/lines/modem_settings.h"
#include "core/lines/ring_counter.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/testing.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

namespace core {
namespace {

std::int64_t g_now = 0;
std::int64_t TestNow()
{
    return g_now;
}

// Seconds since 1970 of a local time on 2024-01-01 (a Monday) plus days.
std::int64_t LocalAt(int day_offset, int hour, int minute)
{
    std::tm tm{};
    tm.tm_year = 124;
    tm.tm_mon = 0;
    tm.tm_mday = 1 + day_offset;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

class LineServices : public testing::Test
{
protected:
    void SetUp() override
    {
        SetProfileFileName(m_dir / "vesk.ini");
        LoadBasePaths(m_dir.Str());
        SetCallClock(&TestNow);
        (void)ResetDialBreak();
        platform::ui::testing::Reset();
    }
    void TearDown() override
    {
        SetCallClock(nullptr);
        SetIncomingTimesList({});
        SetDialBreakList({});
        SetIsdnAcceptList({});
        (void)ResetDialBreak();
    }
    testsupport::TempDir m_dir;
};

TEST_F(LineServices, IncomingTimesFromTheListAtTheClockTime)
{
    CConfigList list;
    list.AddTail("22:00\t06:00\t1\t0\t1\t0\t1\t1\t1\t1\t1\t1\t1\t1\t0\t0");  // every night, EMSI calls
    SetIncomingTimesList(list);
    int devices = -1;
    int services = -1;

    g_now = LocalAt(2, 23, 30);
    EXPECT_EQ(CheckIncomingTimes(&devices, &services), 1);
    EXPECT_EQ(devices, kIncomingModem1 | kIncomingIsdn);
    EXPECT_EQ(services, 1 | 4);
    AcceptSwitches s = CurrentAcceptSwitches();
    EXPECT_EQ(s.modem1, 1);
    EXPECT_EQ(s.modem2, 0);
    EXPECT_EQ(s.isdn, 1);

    g_now = LocalAt(3, 12, 0);
    EXPECT_EQ(CheckIncomingTimes(&devices, &services), 1);
    EXPECT_EQ(devices, 0);
    EXPECT_EQ(CurrentAcceptSwitches().modem1, 0);

    list.INT1 = 1;  // incoming calls switched off
    SetIncomingTimesList(list);
    g_now = LocalAt(2, 23, 30);
    EXPECT_EQ(CheckIncomingTimes(nullptr, nullptr), 1);
    EXPECT_EQ(CurrentAcceptSwitches().isdn, 0);
}

TEST_F(LineServices, RingCountWithTheProfileSetting)
{
    g_now = 1700000000;
    EXPECT_EQ(CheckRingCount(0), 0);  // default "3,10"
    g_now += 4;
    EXPECT_EQ(CheckRingCount(0), 0);
    g_now += 4;
    EXPECT_EQ(CheckRingCount(0), 1);

    ProfileWriteString(ProfileSection::Incoming, "ISDN", "1,5", false);
    EXPECT_EQ(CheckRingCount(2), 1);
    ProfileWriteString(ProfileSection::Incoming, "Modem2", "2,5", false);
    EXPECT_EQ(CheckRingCount(1), 0);
    g_now += 6;
    EXPECT_EQ(CheckRingCount(1), 0);  // too long a pause: counting again from 1
    g_now += 5;
    EXPECT_EQ(CheckRingCount(1), 1);
    EXPECT_EQ(CheckRingCount(3), 0);
}

TEST_F(LineServices, DialBreakFromItsList)
{
    CConfigList list;
    list.AddTail("3");
    list.AddTail("600");
    list.AddTail("30");
    SetDialBreakList(list);
    g_now = 1700000000;
    for (int i = 0; i < 5; ++i) {  // switched off: never stops
        EXPECT_EQ(DialBreakAllows(), 1);
        EXPECT_EQ(RecordDialAttempt(), 1);
    }
    (void)ResetDialBreak();
    list.INT1 = 1;
    SetDialBreakList(list);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(DialBreakAllows(), 1) << i;
        EXPECT_EQ(RecordDialAttempt(), 1);
        g_now += 60;
    }
    EXPECT_EQ(DialBreakAllows(), 0);
    g_now += 100000;
    EXPECT_EQ(DialBreakAllows(), 0);  // latched until reset
    EXPECT_EQ(ResetDialBreak(), 1);
    EXPECT_EQ(DialBreakAllows(), 1);
}

TEST_F(LineServices, LineListsLoadFromTheirFiles)
{
    CConfigList times;
    times.AddTail("00:00\t23:59\t0\t1\t0\t1\t0\t1\t1\t1\t1\t1\t1\t1\t0\t0");
    ASSERT_EQ(times.SaveList(m_dir / kIncomingTimesFile, 0), 1);
    LoadLineLists();
    EXPECT_EQ(IncomingTimesListCopy().GetCount(), 1);
    EXPECT_EQ(DialBreakListCopy().GetCount(), 0);
    g_now = LocalAt(0, 12, 0);
    int devices = 0;
    EXPECT_EQ(CheckIncomingTimes(&devices, nullptr), 1);
    EXPECT_EQ(devices, kIncomingModem2);
}

TEST_F(LineServices, ModemRecordFiles)
{
    ModemSettings s;
    EXPECT_EQ(LoadModemConfig(0, &s), 0);  // no file yet

    ModemSettings second = DefaultModemSettings();
    second.comPort = 2;
    second.speed = 115200;
    ASSERT_EQ(SaveModemConfig(1, second), ModemSaveResult::Saved);
    EXPECT_EQ(std::filesystem::file_size(m_dir / "modem2.cfg"), kModemRecordSize);
    ASSERT_EQ(LoadModemConfig(1, &s), 1);
    EXPECT_EQ(s.comPort, 2);
    EXPECT_EQ(s.speed, 115200);
    EXPECT_EQ(s.init1, "ATZ");

    // A short file reads with the rest zero; null reads into the shared record.
    testsupport::WriteFileBytes(m_dir / "modem.cfg", {'A', 'T', 'X', 0});
    ASSERT_EQ(LoadModemConfig(0, nullptr), 1);
    EXPECT_EQ(SharedModemSettings().name, "ATX");
    EXPECT_EQ(SharedModemSettings().speed, 0);

    ASSERT_EQ(SaveModemConfig(0, second), ModemSaveResult::Saved);  // replaces the short file whole
    EXPECT_EQ(std::filesystem::file_size(m_dir / "modem.cfg"), kModemRecordSize);

    ProfileWriteString(ProfileSection::Common, "BasePath", (m_dir / "missing").c_str(), false);
    LoadBasePaths(m_dir.Str());
    EXPECT_EQ(SaveModemConfig(0, second), ModemSaveResult::CannotCreate);
}

TEST_F(LineServices, MsnsFromTheAcceptListWithTheMailerLog)
{
    CConfigList list;
    list.AddTail(" 4930111 , 4930222 ");
    SetIsdnAcceptList(list);
    EXPECT_EQ(LoadIsdnMsns(), 1);
    EXPECT_EQ(CurrentIsdnMsns(), (MsnSlots{"4930111", "4930222", ""}));

    list.SetItem(0, "1,2,3,4");
    SetIsdnAcceptList(list);
    EXPECT_EQ(LoadIsdnMsns(), 0);
    const std::string log = testsupport::ReadFileText(m_dir / "veskmail.log");
    EXPECT_NE(log.find("Maximum of 3 MSN exceeded"), std::string::npos) << log;

    SetIsdnAcceptList({});
    EXPECT_EQ(LoadIsdnMsns(), 0);
    EXPECT_EQ(CurrentIsdnMsns(), (MsnSlots{"", "", ""}));
}

}  // namespace
}  // namespace core
