// Purging areas: the keep rules, the new files and what survives them.

#include <ctime>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/lang/fido_date.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/area_purge.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/purge_rules.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "platform/win/file_system.h"
#include "tests/core/msgbase/base_fixture.h"

namespace {

constexpr std::int64_t kDay = 86400;

TEST(KeepMail, RulesTable)
{
    const std::int64_t now = 2000000000;
    core::AreaRecord area;
    area.creation_age_rule = 0x0FFFFFFE;  // any non-zero value is on
    area.creation_age_limit = 30;
    area.reception_age_rule = 1;
    area.reception_age_limit = 60;
    area.extra_days_unread = 14;
    area.mail_limit_rule = 1;
    area.mail_limit = 10;

    struct Case
    {
        const char* name;
        std::uint32_t status;
        std::int64_t written_days_ago, received_days_ago;  // written -1: a date text that cannot be read
        std::int64_t count, dropped;
        bool purge_scanned;
        bool keep;
    };
    const Case cases[] = {
        {"young and within the limit", 0x08, 1, 1, 5, 0, false, true},
        {"deleted and waiting for export", 0x21, 1, 1, 5, 0, false, false},
        {"keep survives every rule", 0x88, 400, 400, 50, 0, true, true},
        {"deleted wins over keep", 0x81, 1, 1, 5, 0, false, false},
        {"waiting for export is kept", 0x28, 400, 400, 50, 0, true, true},
        {"exported goes when scanned mail is purged", 0x68, 1, 1, 5, 0, true, false},
        {"exported stays otherwise", 0x68, 1, 1, 5, 0, false, true},
        {"over the mail limit", 0x08, 1, 1, 15, 4, false, false},
        {"the mail limit reached", 0x08, 1, 1, 15, 5, false, true},
        {"unread of 40 days with 14 extra days", 0x00, 40, 1, 5, 0, false, true},
        {"read of 40 days", 0x08, 40, 1, 5, 0, false, false},
        {"unread of 45 days", 0x00, 45, 1, 5, 0, false, false},
        {"received 61 days ago", 0x08, 1, 61, 5, 0, false, false},
        {"received 61 days ago, unread", 0x00, 1, 61, 5, 0, false, true},
        {"unreadable date, received yesterday", 0x08, -1, 1, 5, 0, false, true},
        {"unreadable date, received 50 days ago", 0x08, -1, 50, 5, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::PurgeContext ctx;
        ctx.area = &area;
        ctx.header_count = c.count;
        ctx.dropped = c.dropped;
        ctx.purge_scanned = c.purge_scanned;
        ctx.now = now;
        core::MailHeader h;
        h.status = c.status;
        h.reception_time = static_cast<std::int32_t>(now - c.received_days_ago * kDay - 10);
        const std::int64_t written = c.written_days_ago < 0 ? -1 : now - c.written_days_ago * kDay - 10;
        EXPECT_EQ(core::KeepMail(ctx, h, written), c.keep);
    }
    core::AreaRecord off;  // no rule on: everything but deleted mail stays
    core::PurgeContext ctx;
    ctx.area = &off;
    ctx.header_count = 1000;
    ctx.now = now;
    core::MailHeader old;
    EXPECT_TRUE(core::KeepMail(ctx, old, 0));
}

TEST(WrittenTimeForAge, OnlyDatesThatReadBack)
{
    const std::int64_t t = 1780000000;
    const std::string date = fixture::FidoDate(t);
    const std::string upper = date.substr(0, 3) + "DEC" + date.substr(6);
    struct Case
    {
        std::string text;
        bool readable;
    };
    const Case cases[] = {
        {date, true},
        {"", false},
        {"no date at all", false},
        {"Mon  7 Dec 26 12:30", false},  // the weekday layout of some old programs
        {"31 Feb 26  10:00:00", false},  // no such day
        {"07 Dec 26", true},
        {upper, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::int64_t parsed = core::ParseFtnDate(c.text, false);
        const std::int64_t got = core::WrittenTimeForAge(c.text, parsed);
        EXPECT_EQ(got >= 0, c.readable);
        if (c.readable) {
            EXPECT_EQ(got, parsed);
        }
    }
    EXPECT_EQ(core::WrittenTimeForAge(date, t), t);
    EXPECT_EQ(core::WrittenTimeForAge(date, -1), -1);
}

class Purge : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        m_echo.tag = "FIDO.TEST";
        m_echo.base_name = "00000002";
        m_echo.flags = 0x02;
    }

    void Load()
    {
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas({m_echo}));
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    }

    fixture::Mail Mail(const std::string& subject, std::uint32_t status, std::int64_t days_ago)
    {
        fixture::Mail m;
        const std::int64_t t = std::time(nullptr) - days_ago * kDay;
        m.subject = subject;
        m.status = status;
        m.date = fixture::FidoDate(t);
        m.received = static_cast<std::int32_t>(t);
        return m;
    }

    std::vector<std::string> Subjects()
    {
        std::vector<core::MailHeader> all;
        EXPECT_TRUE(core::DbReadAllHeaders(2, all));
        std::vector<std::string> s;
        for (const auto& h : all)
            s.push_back(h.subject.Get());
        return s;
    }

    fixture::Area m_echo;
};

TEST_F(Purge, MailLimitDropsTheOldestAtTheHead)
{
    m_echo.mail_limit_rule = 1;
    m_echo.mail_limit = 10;
    std::vector<fixture::Mail> mails;
    std::vector<std::string> texts;
    for (int i = 0; i < 15; ++i) {
        mails.push_back(Mail('m' + std::to_string(i), 0x08, 1));
        texts.push_back("text " + std::to_string(i));
    }
    fixture::WriteMails(Base(), m_echo, mails, texts);
    Load();
    core::DbPurgeTotals().Reset();
    ASSERT_EQ(core::DbPurgeArea(2), core::AREADB_OK);
    const auto s = Subjects();
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(s.front(), "m5");
    EXPECT_EQ(s.back(), "m14");
    EXPECT_EQ(core::DbPurgeTotals().mails_examined, 15);
    EXPECT_EQ(core::DbPurgeTotals().mails_dropped, 5);
    EXPECT_EQ(core::DbPurgeTotals().bytes_dropped, 5 * (7 + 238));
}

TEST_F(Purge, NewFilesAreRenumberedAndDeadSpaceIsGone)
{
    std::vector<fixture::Mail> mails = {Mail("gone", 0x01, 1), Mail("kept", 0x08, 1), Mail("also kept", 0, 1)};
    mails[1].subject = std::string(71, 'K');
    fixture::WriteMails(Base(), m_echo, mails, {"deleted text", "first kept", "second kept"});
    Load();
    ASSERT_EQ(core::DbOpenAreaFiles(2), core::AREADB_OK);
    core::MailHeader h;
    ASSERT_EQ(core::DbGetHdrByIndex(2, 2, h), core::AREADB_OK);
    ASSERT_EQ(core::DbReplaceMail(2, 2, h, "second kept, edited"), core::AREADB_OK);

    ASSERT_EQ(core::DbPurgeArea(2), core::AREADB_OK);
    const auto hdr = Bytes("00000002.hdr");
    const auto mes = Bytes("00000002.mes");
    ASSERT_EQ(hdr.size(), 2u * 238u);
    EXPECT_EQ(mes.size(), 2u * 278u + 11u + 20u);
    EXPECT_FALSE(Exists("00000002.hd~"));
    EXPECT_FALSE(Exists("00000002.me~"));
    for (int i = 0; i < 2; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * 238;
        EXPECT_EQ(fixture::I32At(hdr, at + 188), i);
        const std::int32_t offset = fixture::I32At(hdr, at + 180);
        // The copy of the header in the text record is the new header.
        EXPECT_EQ(
            std::vector<std::uint8_t>(mes.begin() + offset + 40, mes.begin() + offset + 278),
            std::vector<std::uint8_t>(hdr.begin() + static_cast<long>(at), hdr.begin() + static_cast<long>(at) + 238));
        EXPECT_EQ(fixture::U32At(mes, static_cast<std::size_t>(offset)), 0xAFFEAFFEu);
        EXPECT_EQ(fixture::TextAt(mes, static_cast<std::size_t>(offset) + 20, 20), "FIDO.TEST");
    }
    std::vector<core::MailHeader> all;
    ASSERT_TRUE(core::DbReadAllHeaders(2, all));
    std::string text;
    ASSERT_EQ(core::DbGetMailText(2, all[0], text), core::AREADB_OK);
    EXPECT_EQ(text, "first kept");
    ASSERT_EQ(core::DbGetMailText(2, all[1], text), core::AREADB_OK);
    EXPECT_EQ(text, "second kept, edited");
    EXPECT_EQ(all[0].creation_time, all[0].reception_time);  // recomputed from the date text, written at that time
    // A successful purge clears the area's purge flag; the next append goes to the new files.
    core::AreaRecord r;
    ASSERT_EQ(core::DbGetAreaByIndex(2, r), core::AREADB_OK);
    EXPECT_EQ(r.flags & 0x02u, 0u);
    core::MailHeader n;
    n.subject.Set("after");
    n.date.Set("07 Dec 26  12:30:00");
    ASSERT_EQ(core::DbAddMail(2, n, "x"), core::AREADB_OK);
    EXPECT_EQ(n.index, 2);
    EXPECT_EQ(n.text_offset, static_cast<std::int32_t>(mes.size()));
}

TEST_F(Purge, LongTextSurvivesWhole)
{
    std::string big;
    for (int i = 0; big.size() < 200 * 1024; ++i)
        big += "Line " + std::to_string(i) + " of a long posting\r";
    fixture::WriteMails(Base(), m_echo, {Mail("drop", 0x01, 1), Mail("big", 0, 1), Mail("after", 0, 1)},
                        {"x", big, "tail"});
    Load();
    ASSERT_EQ(core::DbPurgeArea(2), core::AREADB_OK);
    std::vector<core::MailHeader> all;
    ASSERT_TRUE(core::DbReadAllHeaders(2, all));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].text_length, static_cast<std::int32_t>(big.size() + 1));
    std::string text;
    ASSERT_EQ(core::DbGetMailText(2, all[0], text), core::AREADB_OK);
    EXPECT_EQ(text, big);
    ASSERT_EQ(core::DbGetMailText(2, all[1], text), core::AREADB_OK);
    EXPECT_EQ(text, "tail");
}

TEST_F(Purge, DamagedOffsetsKeepTheHeader)
{
    std::vector<fixture::Mail> mails = {Mail("fine", 0, 1), Mail("past the end", 0, 1)};
    fixture::WriteMails(Base(), m_echo, mails, {"fine text", "cut"});
    // The second header claims a text far longer than the file holds.
    auto hdr = Bytes("00000002.hdr");
    hdr[238 + 184] = 0xFF;
    hdr[238 + 185] = 0xFF;
    testsupport::WriteFileBytes(BasePath("00000002.hdr"), hdr);
    Load();
    ASSERT_EQ(core::DbPurgeArea(2), core::AREADB_OK);
    EXPECT_EQ(Subjects(), (std::vector<std::string>{"fine", "past the end"}));
    std::vector<core::MailHeader> all;
    ASSERT_TRUE(core::DbReadAllHeaders(2, all));
    std::string text;
    ASSERT_EQ(core::DbGetMailText(2, all[1], text), core::AREADB_OK);
    EXPECT_EQ(text, "cut");
}

TEST_F(Purge, PendingListEntersEachAreaOnce)
{
    core::PendingPurgeList list;
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(list.Add(4));
    EXPECT_TRUE(list.Add(4));
    EXPECT_TRUE(list.Add(2));
    const auto slots = list.Slots();
    EXPECT_EQ(slots[0], 4);
    EXPECT_EQ(slots[1], 2);
    EXPECT_EQ(slots[2], -1);
    for (int i = 10; i < 108; ++i)
        EXPECT_TRUE(list.Add(i));
    EXPECT_FALSE(list.Add(500));
    list.Clear();
    EXPECT_TRUE(list.Empty());
}

TEST_F(Purge, PendingAreasArePurgedWithFreshCounts)
{
    fixture::WriteMails(Base(), m_echo, {Mail("a", 0x01, 1), Mail("b", 0x08, 1)}, {"a", "b"});
    Load();
    core::PendingPurges().Clear();
    ASSERT_TRUE(core::PendingPurges().Add(2));
    EXPECT_EQ(core::DbPurgePendingAreas(), 1);
    core::AreaRecord r;
    ASSERT_EQ(core::DbGetAreaByIndex(2, r), core::AREADB_OK);
    EXPECT_EQ(r.total_mails, 1);
    EXPECT_EQ(r.read_mails, 1);
    EXPECT_EQ(fixture::I32At(Bytes("areas.wwd"), 2 * 562 + 474), 1);
    core::PendingPurges().Clear();
}

}  // namespace

namespace {

TEST_F(Purge, DeleteSeenByCutsTheText)
{
    core::ProfileWriteInt(core::ProfileSection::Purger, "DeleteSeenBy", 1, false);
    fixture::WriteMails(
        Base(), m_echo, {Mail("echo", 0, 1), Mail("plain", 0, 1)},
        {"body\r * Origin: x (2:5020/1)\rSEEN-BY: 5020/1 2\rSEEN-BY: 5020/3\r\x01PATH: 5020/1\r", "no seen-by here\r"});
    Load();
    ASSERT_EQ(core::DbPurgeArea(2), core::AREADB_OK);
    std::vector<core::MailHeader> all;
    ASSERT_TRUE(core::DbReadAllHeaders(2, all));
    std::string text;
    ASSERT_EQ(core::DbGetMailText(2, all[0], text), core::AREADB_OK);
    EXPECT_EQ(text, "body\r * Origin: x (2:5020/1)\r");
    EXPECT_EQ(all[0].text_length, static_cast<std::int32_t>(text.size() + 1));
    ASSERT_EQ(core::DbGetMailText(2, all[1], text), core::AREADB_OK);
    EXPECT_EQ(text, "no seen-by here\r");
}

TEST_F(Purge, UnreadableDateCountsFromTheReception)
{
    m_echo.creation_age_rule = 1;
    m_echo.creation_age_limit = 30;
    std::vector<fixture::Mail> mails = {Mail("fresh, no date", 0x08, 1), Mail("fresh, odd date", 0x08, 1),
                                        Mail("old, no date", 0x08, 40), Mail("written long ago", 0x08, 40)};
    mails[0].date = "";
    mails[1].date = "Mon  7 Dec 26 12:30";
    mails[2].date = "";
    mails[3].received = static_cast<std::int32_t>(std::time(nullptr));
    fixture::WriteMails(Base(), m_echo, mails, {"a", "b", "c", "d"});
    Load();
    ASSERT_EQ(core::DbPurgeArea(2), core::AREADB_OK);
    EXPECT_EQ(Subjects(), (std::vector<std::string>{"fresh, no date", "fresh, odd date"}));
}

TEST_F(Purge, ScannedMailGoesOnlyWhenAsked)
{
    fixture::WriteMails(Base(), m_echo, {Mail("exported", 0x68, 1), Mail("waiting", 0x20, 1)}, {"a", "b"});
    Load();
    ASSERT_EQ(core::DbPurgeArea(2), core::AREADB_OK);
    EXPECT_EQ(Subjects(), (std::vector<std::string>{"exported", "waiting"}));
    core::ProfileWriteInt(core::ProfileSection::Common, "PurgeScanned", 1, false);
    ASSERT_EQ(core::DbPurgeArea(2), core::AREADB_OK);
    EXPECT_EQ(Subjects(), (std::vector<std::string>{"waiting"}));
}

}  // namespace

namespace {

TEST_F(Purge, TemporaryFileThatCannotBeMadeLeavesTheAreaAlone)
{
    platform::ui::InitializeUi(platform::ui::BackendKind::Headless);
    platform::ui::testing::Reset();
    testsupport::WriteFileText(m_dir / "VeskMsg.def", "SECTION USA\nE_CANCRPTMPF \"Cannot create %s\"\n");
    fixture::WriteMails(Base(), m_echo, {Mail("gone", 0x01, 1), Mail("kept", 0, 1)}, {"a", "b"});
    Load();
    std::filesystem::create_directories(BasePath("00000002.me~"));  // a folder where the copy should go
    const auto hdr = Bytes("00000002.hdr");
    const auto mes = Bytes("00000002.mes");
    EXPECT_EQ(core::DbPurgeArea(2), core::AREADB_PURGE_CREATE_FAILED);
    EXPECT_EQ(Bytes("00000002.hdr"), hdr);
    EXPECT_EQ(Bytes("00000002.mes"), mes);
    ASSERT_EQ(platform::ui::testing::BoxLog().size(), 1u);
    EXPECT_EQ(platform::ui::testing::BoxLog()[0].text, "Cannot create " + BasePath("00000002.me~"));
    // The area still works.
    std::vector<core::MailHeader> all;
    ASSERT_TRUE(core::DbReadAllHeaders(2, all));
    EXPECT_EQ(all.size(), 2u);
}

}  // namespace

namespace {

// Headers and texts of an area as the message base gives them.
std::vector<std::pair<std::string, std::string>> SubjectsAndTexts(int index)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::vector<core::MailHeader> all;
    EXPECT_TRUE(core::DbReadAllHeaders(index, all));
    for (const auto& h : all) {
        std::string text;
        EXPECT_EQ(core::DbGetMailText(index, h, text), core::AREADB_OK);
        out.emplace_back(h.subject.Get(), text);
    }
    return out;
}

TEST_F(Purge, FailureBetweenTheRenamesKeepsHeadersWithTheirTexts)
{
    platform::ui::InitializeUi(platform::ui::BackendKind::Headless);
    platform::ui::testing::Reset();
    fixture::Area other = fixture::MakeArea("OTHER.ECHO", "00000003");
    fixture::WriteMails(Base(), m_echo, {Mail("gone", 0x01, 1), Mail("a", 0, 1), Mail("b", 0, 1)},
                        {"deleted text", "text of a", "text of b"});
    fixture::WriteMails(Base(), other, {Mail("x", 0x01, 1), Mail("y", 0, 1)}, {"x", "text of y"});
    fixture::WriteAreaList(Base(), fixture::WithFixedAreas({m_echo, other}));
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    const std::vector<std::pair<std::string, std::string>> kept = {{"a", "text of a"}, {"b", "text of b"}};

    // The new header file of area 2 cannot be put in place, once: the new text file is already there.
    int failures = 1;
    platform::win::SetFileRenameHook([&](const std::string&, const std::string& to) {
        return to.ends_with("00000002.hdr") && failures-- > 0 ? EIO : 0;
    });
    struct HookReset
    {
        ~HookReset() { platform::win::SetFileRenameHook({}); }
    } reset;
    EXPECT_EQ(core::DbPurgeArea(2), core::AREADB_RENAME_HDR_FAILED);
    EXPECT_TRUE(Exists("00000002.hd~"));
    EXPECT_FALSE(Exists("00000002.me~"));
    ASSERT_EQ(platform::ui::testing::BoxLog().size(), 1u);

    // The next purge, of another area, leaves what waits for area 2 alone.
    ASSERT_EQ(core::DbPurgeArea(3), core::AREADB_OK);
    EXPECT_TRUE(Exists("00000002.hd~"));
    // As after a crash at that point: the next run opens the area and finds the new pair complete.
    core::DbCloseAreas();
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    EXPECT_EQ(SubjectsAndTexts(2), kept);
    EXPECT_FALSE(Exists("00000002.hd~"));
    EXPECT_EQ(SubjectsAndTexts(3), (std::vector<std::pair<std::string, std::string>>{{"y", "text of y"}}));

    // Failing again within the run: the area's next reader gets the completed pair too.
    core::MailHeader h;
    h.subject.Set("deleted later");
    h.date.Set(fixture::FidoDate(std::time(nullptr)));
    h.status = 0x01;
    ASSERT_EQ(core::DbAddMail(2, h, "dropped by the next purge"), core::AREADB_OK);
    failures = 1;
    EXPECT_EQ(core::DbPurgeArea(2), core::AREADB_RENAME_HDR_FAILED);
    EXPECT_EQ(SubjectsAndTexts(2), kept);
}

TEST_F(Purge, NewFilesOfAnUnfinishedPurgeAreDiscarded)
{
    struct Case
    {
        const char* name;
        bool header, text;  // which of the new files a crash left behind
    };
    const Case cases[] = {{"both new files", true, true}, {"the new text file alone", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::DbCloseAreas();
        std::filesystem::remove(BasePath("00000002.hdr"));
        std::filesystem::remove(BasePath("00000002.mes"));
        fixture::WriteMails(Base(), m_echo, {Mail("a", 0, 1), Mail("b", 0, 1)}, {"text of a", "text of b"});
        if (c.header)
            testsupport::WriteFileBytes(BasePath("00000002.hd~"), std::vector<std::uint8_t>(100, 0x55));
        if (c.text)
            testsupport::WriteFileBytes(BasePath("00000002.me~"), std::vector<std::uint8_t>(300, 0x66));
        const auto hdr = Bytes("00000002.hdr");
        const auto mes = Bytes("00000002.mes");
        Load();
        EXPECT_EQ(SubjectsAndTexts(2),
                  (std::vector<std::pair<std::string, std::string>>{{"a", "text of a"}, {"b", "text of b"}}));
        EXPECT_EQ(Bytes("00000002.hdr"), hdr);
        EXPECT_EQ(Bytes("00000002.mes"), mes);
        EXPECT_FALSE(Exists("00000002.hd~"));
        EXPECT_FALSE(Exists("00000002.me~"));
    }
}

}  // namespace
