// What reading does to the message base: a return receipt answered once, the purge loop with locked and
// auto-save areas, and the auto-save of a mail or of its marked lines.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/logs/job_log.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/area_purge.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "reader/reading/auto_save.h"
#include "reader/reading/purge_loop.h"
#include "reader/reading/return_receipt.h"
#include "tests/core/msgbase/base_fixture.h"

namespace {

namespace ui = platform::ui;

class ReadingBase : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        core::ProfileWriteString(core::ProfileSection::Common, "FirstName", "Sysop", false);
        core::ProfileWriteString(core::ProfileSection::Common, "SecondName", "Name", false);
        core::ProfileWriteInt(core::ProfileSection::Common, "NoInfoNewArea", 1, false);
        fixture::Area echo = fixture::MakeArea("FIDO.ECHO", "00000002");
        fixture::Area saved = fixture::MakeArea("ASAVED:  OLD", "00000003");
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas({echo, saved}));
        fixture::Mail netmail;
        netmail.from = "Ivan Petrov";
        netmail.to = "Sysop Name";
        netmail.subject = "Please confirm";
        netmail.date = "07 Dec 26  12:30:45";
        netmail.attributes = reader::kReturnReceiptRequest;
        netmail.orig[0] = 2, netmail.orig[1] = 5020, netmail.orig[2] = 100;
        netmail.dest[0] = 2, netmail.dest[1] = 5020, netmail.dest[2] = 1, netmail.dest[3] = 5;
        fixture::WriteMails(Base(), fixture::MakeArea("NETMAIL", "00000000"), {netmail}, {"Hello\r"});
        fixture::Mail mail;
        mail.from = "Petr";
        mail.to = "All";
        mail.subject = "Echo mail";
        mail.status = core::kMailUserMark | core::kMailExported;
        fixture::WriteMails(Base(), echo, {mail, mail}, {"line one\rline two\r", "second\r"});
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    }
    void TearDown() override
    {
        ui::testing::Reset();
        fixture::MsgBaseTest::TearDown();
    }
    int Mails(int area)
    {
        int total = 0, read = 0;
        EXPECT_EQ(core::DbCountMails(area, total, read), core::AREADB_OK);
        return total;
    }
    std::string Log(const char* name) { return testsupport::ReadFileText(m_dir / name); }
};

}  // namespace

TEST_F(ReadingBase, ReceiptRequestAnsweredYesWritesTheReceiptAndClearsTheRequest)
{
    testsupport::WriteFileText(m_dir / "urcptext.txt", "Greetings from the point.\n");
    core::MailHeader h;
    ASSERT_EQ(core::DbGetHdrByIndex(0, 0, h), core::AREADB_OK);
    ASSERT_TRUE(reader::AsksForReceipt(h, 0));
    EXPECT_FALSE(reader::AsksForReceipt(h, 2));  // only in NETMAIL
    ui::testing::QueueBoxAnswer(ui::kIdYes);
    EXPECT_EQ(reader::AnswerReceiptRequest(0, 0, h), 1);
    ASSERT_EQ(ui::testing::BoxLog().size(), 1u);
    EXPECT_NE(ui::testing::BoxLog()[0].text.find("receipt"), std::string::npos);

    ASSERT_EQ(Mails(0), 2);
    core::MailHeader stored, receipt;
    ASSERT_EQ(core::DbGetHdrByIndex(0, 0, stored), core::AREADB_OK);
    EXPECT_EQ(stored.attributes & reader::kReturnReceiptRequest, 0);
    EXPECT_FALSE(reader::AsksForReceipt(stored, 0));  // the question comes once
    ASSERT_EQ(core::DbGetHdrByIndex(0, 1, receipt), core::AREADB_OK);
    EXPECT_EQ(receipt.from.Get(), "Sysop Name");
    EXPECT_EQ(receipt.to.Get(), "Ivan Petrov");
    EXPECT_EQ(receipt.subject.Get(), "Automatic Mail Receipt Confirmation");
    EXPECT_EQ(receipt.destination, (core::MailHeader::Address{2, 5020, 100, 0}));
    EXPECT_EQ(receipt.origin, (core::MailHeader::Address{2, 5020, 1, 5}));
    std::string text;
    ASSERT_EQ(core::DbGetMailText(0, receipt, text), core::AREADB_OK);
    EXPECT_NE(text.find("Your message from 07 Dec 26  12:30:45 with subject:\r\r\"Please confirm\"\r\r"
                        "has been read by Sysop Name"),
              std::string::npos);
    EXPECT_NE(text.find("Greetings from the point.\r"), std::string::npos);
}

TEST_F(ReadingBase, ReceiptRequestAnsweredNoOnlyClearsTheRequest)
{
    core::MailHeader h;
    ASSERT_EQ(core::DbGetHdrByIndex(0, 0, h), core::AREADB_OK);
    ui::testing::QueueBoxAnswer(ui::kIdNo);
    EXPECT_EQ(reader::AnswerReceiptRequest(0, 0, h), 1);
    EXPECT_EQ(Mails(0), 1);
    core::MailHeader stored;
    ASSERT_EQ(core::DbGetHdrByIndex(0, 0, stored), core::AREADB_OK);
    EXPECT_EQ(stored.attributes & reader::kReturnReceiptRequest, 0);
}

TEST_F(ReadingBase, PurgeLoopLeavesLockedAreasForTheExitAndSkipsAutoSaveAreas)
{
    core::ProfileWriteInt(core::ProfileSection::Purger, "NotProcAsaved", 1, false);
    core::PendingPurges().Clear();
    ASSERT_EQ(core::DbLockArea(2, core::kLockAreaOperation), core::AREADB_OK);  // the reader shows it
    reader::PurgeAreas(0, 4);
    const auto pending = core::PendingPurges().Slots();
    EXPECT_EQ(pending[0], 2);
    EXPECT_EQ(pending[1], -1);
    const std::string log = Log("veskpurg.log");
    EXPECT_NE(log.find("Start Purge"), std::string::npos);
    EXPECT_NE(log.find("Purged NETMAIL"), std::string::npos);
    EXPECT_NE(log.find("Purged LOCALMAIL"), std::string::npos);
    EXPECT_NE(log.find("Locked FIDO.ECHO, purged on exit"), std::string::npos);
    EXPECT_NE(log.find("Skipped ASAVED:  OLD"), std::string::npos);
    EXPECT_NE(log.find("Purge ended"), std::string::npos);
    EXPECT_EQ(core::DbLockArea(0, core::kLockAreaOperation), core::AREADB_OK);  // purged areas are let go
    EXPECT_EQ(core::DbLockArea(2, core::kLockAreaOperation), core::AREADB_LOCKED);
    core::PendingPurges().Clear();
}

TEST_F(ReadingBase, AutoSaveCopiesTheMailOrItsMarkedLinesIntoTheAutoSaveArea)
{
    core::MailHeader h;
    ASSERT_EQ(core::DbGetHdrByIndex(2, 0, h), core::AREADB_OK);
    reader::AutoSaveRequest request;
    request.area_tag = "FIDO.ECHO";
    request.header = h;
    request.text = "line one\rline two\r";
    EXPECT_EQ(reader::AutoSaveTargetTag("FIDO.ECHO"), "ASAVED:  GLOBAL");
    ASSERT_EQ(reader::AutoSaveMail(request), 1);
    request.marked = {"line two"};
    ASSERT_EQ(reader::AutoSaveMail(request), 1);

    const int target = core::DbFindArea("ASAVED:  GLOBAL");
    ASSERT_GE(target, 0);
    ASSERT_EQ(Mails(target), 2);
    core::MailHeader copy;
    ASSERT_EQ(core::DbGetHdrByIndex(target, 0, copy), core::AREADB_OK);
    EXPECT_EQ(copy.status, core::kMailRead);  // exported and user mark cleared
    EXPECT_EQ(copy.subject.Get(), "Echo mail");
    std::string text;
    ASSERT_EQ(core::DbGetMailText(target, copy, text), core::AREADB_OK);
    EXPECT_EQ(text, " -=[ Part of Message saved from area *FIDO.ECHO* ]=-\r\rline one\rline two\r");
    ASSERT_EQ(core::DbGetHdrByIndex(target, 1, copy), core::AREADB_OK);
    ASSERT_EQ(core::DbGetMailText(target, copy, text), core::AREADB_OK);
    EXPECT_EQ(text, " -=[ Part of Message saved from area *FIDO.ECHO* ]=-\r\rline two\r");

    core::ProfileWriteInt(core::ProfileSection::Common, "GlobalASave", 0, false);
    EXPECT_EQ(reader::AutoSaveTargetTag("FIDO.ECHO"), "ASAVED:  FIDO.ECHO");
    reader::SetUserAutoSaveTag("MY.SAVES");
    EXPECT_EQ(reader::AutoSaveTargetTag("FIDO.ECHO"), "MY.SAVES");
    reader::SetUserAutoSaveTag("");
}
