#include "core/msgbase/netmail_writer.h"

#include <set>

#include <gtest/gtest.h>

#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/profile_settings.h"
#include "tests/core/msgbase/base_fixture.h"

namespace {

core::NetmailFields Fields(const std::string& from, const std::string& to)
{
    core::NetmailFields f;
    f.from_name = "Ivan";
    f.from_address = from;
    f.to_name = "Sysop";
    f.to_address = to;
    f.subject = "Hello";
    f.text = "Line one\r";
    return f;
}

TEST(BuildNetmail, KludgesFollowThePoints)
{
    core::MailHeader h;
    std::string text;
    core::BuildNetmail(Fields("2:5020/1", "2:5020/1.5"), 0x5A5A0001u, 1800000000, h, text);
    std::string tearline;
    core::BuildTearline(tearline, true);
    EXPECT_EQ(text,
              "\x01INTL 2:5020/1 2:5020/1\r\x01TOPT 5\r\x01MSGID: 2:5020/1.0 5a5a0001\r\x01PID: " +
                  text.substr(text.find("PID: ") + 5, text.find('\r', text.find("PID: ")) - text.find("PID: ") - 5) +
                  "\r\r\rLine one\r" + tearline + "\r");
    EXPECT_EQ(text.find("FMPT"), std::string::npos);
    EXPECT_EQ(h.origin, (core::MailHeader::Address{2, 5020, 1, 0}));
    EXPECT_EQ(h.destination, (core::MailHeader::Address{2, 5020, 1, 5}));
    EXPECT_EQ(h.status, core::kMailToExport);
    EXPECT_EQ(h.msgid_serial, 0x5A5A0001u);
    EXPECT_EQ(h.reception_time, 1800000000);
    EXPECT_EQ(h.record_size, 238);
    EXPECT_EQ(h.date.Get(), fixture::FidoDate(1800000000));

    core::NetmailFields f = Fields("2:5020/1.7", "2:5030/2");
    f.crash = true;
    f.second_flag = true;
    f.exported = true;
    core::BuildNetmail(f, 1, 1800000000, h, text);
    EXPECT_TRUE(text.starts_with("\x01INTL 2:5030/2 2:5020/1\r\x01"
                                 "FMPT 7\r\x01MSGID: 2:5020/1.7 1\r"));
    EXPECT_EQ(text.find("TOPT"), std::string::npos);
    EXPECT_EQ(h.status, core::kMailToExport | core::kMailExported);
    EXPECT_EQ(h.attributes, 0x2002);
}

TEST(NextMsgIdSerial, NeverTheSameTwiceInARun)
{
    std::set<std::uint32_t> seen;
    std::uint32_t last = 0;
    for (int i = 0; i < 10000; ++i) {
        const std::uint32_t s = core::NextMsgIdSerial();
        EXPECT_GT(s, last);
        EXPECT_TRUE(seen.insert(s).second);
        last = s;
    }
}

class Netmail : public fixture::MsgBaseTest
{
};

TEST_F(Netmail, WrittenToNetmailAndMarkedForTheScan)
{
    fixture::WriteAreaList(Base(), fixture::WithFixedAreas());
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    EXPECT_EQ(core::WriteNetmail("Me", "2:5020/1.1", "You", "2:5020/1", "Subj", "Text\r", false, false, true), 1);
    EXPECT_EQ(core::DbGetAreaScanFlag(0), 0);  // already exported: never sent, no scan
    EXPECT_EQ(core::WriteNetmail("Me", "2:5020/1.1", "You", "2:5020/1", "Subj", "Text\r", false, false, false), 1);
    EXPECT_EQ(core::DbGetAreaScanFlag(0), 1);
    std::vector<core::MailHeader> all;
    ASSERT_TRUE(core::DbReadAllHeaders(0, all));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(all[0].msgid_serial, all[1].msgid_serial);
    std::string text;
    ASSERT_EQ(core::DbGetMailText(0, all[1], text), core::AREADB_OK);
    EXPECT_NE(text.find("\x01MSGID: 2:5020/1.1 "), std::string::npos);
    EXPECT_NE(text.find("\r\rText\r---"), std::string::npos);
}

TEST_F(Netmail, NewAreaIsAnnouncedInNetmail)
{
    fixture::WriteAreaList(Base(), fixture::WithFixedAreas());
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    int index = -1;
    ASSERT_EQ(core::DbGetAreaHandle("NEW.ECHO", index, true, "2:5020/1"), core::AREADB_OK);
    ASSERT_EQ(core::DbGetAreaHandle("#HIDDEN", index, true, nullptr), core::AREADB_OK);  // no notice for '#'
    std::vector<core::MailHeader> all;
    ASSERT_TRUE(core::DbReadAllHeaders(0, all));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].from.Get(), "Echo-manager");
    EXPECT_EQ(all[0].subject.Get(), "Local Notification");
    EXPECT_EQ(all[0].status, core::kMailToExport | core::kMailExported);
    std::string text;
    ASSERT_EQ(core::DbGetMailText(0, all[0], text), core::AREADB_OK);
    EXPECT_NE(text.find("The area _NEW.ECHO_ has been created\r\r"), std::string::npos);
    EXPECT_EQ(core::DbGetAreaScanFlag(0), 0);
    core::AreaRecord r;
    ASSERT_EQ(core::DbGetAreaByIndex(0, r), core::AREADB_OK);
    EXPECT_EQ(r.total_mails, 1);
    ASSERT_EQ(core::DbGetAreaByIndex(2, r), core::AREADB_OK);
    EXPECT_EQ(r.uplink.Get(), "2:5020/1");
}

}  // namespace

namespace {

TEST_F(Netmail, TearlineAndSysopName)
{
    std::string out;
    core::BuildTearline(out, false);
    EXPECT_EQ(out, "--- Vesk/Morvane <build 01.12>");
    core::ProfileWriteString(core::ProfileSection::Editor, "Tearline", "My own line", false);
    core::BuildTearline(out, false);
    EXPECT_EQ(out, "--- My own line");
    core::ProfileWriteInt(core::ProfileSection::Editor, "ClearTearline", 1, false);
    core::BuildTearline(out, true);
    EXPECT_EQ(out, "---");

    core::ProfileWriteString(core::ProfileSection::Common, "FirstName", "Ivan", false);
    core::ProfileWriteString(core::ProfileSection::Common, "SecondName", "Petrov", false);
    core::GetSysopName(out, false);
    EXPECT_EQ(out, "Ivan Petrov");
    core::GetSysopName(out, true);
    EXPECT_EQ(out, "Petrov Ivan");
}

}  // namespace
