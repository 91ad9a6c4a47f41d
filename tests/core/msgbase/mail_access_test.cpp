// Appending, replacing and reading mails, checked against the stored bytes.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/msgbase/area_database.h"
#include "core/msgbase/area_db_state.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/mail_sort.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"
#include "tests/core/msgbase/base_fixture.h"

namespace {

using AllRead = fixture::MsgBaseTest;

class Mails : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        fixture::Area echo;
        echo.tag = "RU.VERY.LONG.ECHO.TAG";
        echo.base_name = "00000002";
        m_echo = echo;
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas({echo}));
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        ASSERT_EQ(core::DbOpenAreaFiles(2), core::AREADB_OK);
    }

    static core::MailHeader Header(const std::string& subject, const std::string& from = "A",
                                   const std::string& to = "B")
    {
        core::MailHeader h;
        h.subject.Set(subject);
        h.from.Set(from);
        h.to.Set(to);
        h.date.Set("07 Dec 26  12:30:00");
        return h;
    }

    fixture::Area m_echo;
};

TEST_F(Mails, AppendWritesTextRecordThenHeader)
{
    core::MailHeader h = Header(std::string(80, 'S'));
    h.thread_work = 99;
    ASSERT_EQ(core::DbAddMail(2, h, "Hello\rWorld\r"), core::AREADB_OK);
    core::MailHeader h2 = Header("second");
    ASSERT_EQ(core::DbAddMail(2, h2, ""), core::AREADB_OK);

    const auto hdr = Bytes("00000002.hdr");
    const auto mes = Bytes("00000002.mes");
    ASSERT_EQ(hdr.size(), 2u * 238u);
    ASSERT_EQ(mes.size(), 278u + 13u + 278u + 1u);
    // First header: offset 0, length 13, index 0, subject cut to 71, creation time from the date text.
    EXPECT_EQ(fixture::I32At(hdr, 180), 0);
    EXPECT_EQ(fixture::I32At(hdr, 184), 13);
    EXPECT_EQ(fixture::I32At(hdr, 188), 0);
    EXPECT_EQ(fixture::TextAt(hdr, 0, 72), std::string(71, 'S'));
    EXPECT_EQ(fixture::I32At(hdr, 218), 0);
    EXPECT_EQ(fixture::I32At(hdr, 222), h.creation_time);
    EXPECT_GT(h.creation_time, 0);
    // Second header points behind the first record.
    EXPECT_EQ(fixture::I32At(hdr, 238 + 180), 278 + 13);
    EXPECT_EQ(fixture::I32At(hdr, 238 + 184), 1);
    EXPECT_EQ(fixture::I32At(hdr, 238 + 188), 1);
    // The text record: marker, 1, 19 characters of the tag, the header as written, the text and a zero byte.
    fixture::Mail expected;
    expected.subject = std::string(71, 'S');
    expected.date = "07 Dec 26  12:30:00";
    expected.from = "A";
    expected.to = "B";
    expected.text_length = 13;
    expected.created = h.creation_time;
    auto record = fixture::TextRecordBytes("RU.VERY.LONG.ECHO.TAG", expected, "Hello\rWorld\r");
    EXPECT_EQ(std::vector<std::uint8_t>(mes.begin(), mes.begin() + static_cast<long>(record.size())), record);
    EXPECT_EQ(std::vector<std::uint8_t>(hdr.begin(), hdr.begin() + 238), fixture::MailBytes(expected));
}

TEST_F(Mails, WrongHeaderSizeWritesNothing)
{
    core::MailHeader h = Header("x");
    h.record_size = 237;
    EXPECT_EQ(core::DbAddMail(2, h, "text"), core::AREADB_BAD_HEADER_SIZE);
    EXPECT_EQ(Bytes("00000002.mes").size(), 0u);
    EXPECT_EQ(Bytes("00000002.hdr").size(), 0u);
}

TEST_F(Mails, ReadingTextsIntoBuffers)
{
    const std::string text(499, 'x');
    core::MailHeader h = Header("long");
    ASSERT_EQ(core::DbAddMail(2, h, text), core::AREADB_OK);
    char small[100];
    ASSERT_EQ(core::DbGetMailText(2, h, small), core::AREADB_OK);
    EXPECT_EQ(std::string(small), std::string(99, 'x'));
    std::string whole;
    ASSERT_EQ(core::DbGetMailText(2, h, whole), core::AREADB_OK);
    EXPECT_EQ(whole, text);

    core::MailHeader empty = Header("empty");
    ASSERT_EQ(core::DbAddMail(2, empty, ""), core::AREADB_OK);
    EXPECT_EQ(empty.text_length, 1);
    char buf[10] = "junk";
    ASSERT_EQ(core::DbGetMailText(2, empty, buf), core::AREADB_OK);
    EXPECT_STREQ(buf, "");
    empty.text_length = 0;
    ASSERT_EQ(core::DbGetMailText(2, empty, buf), core::AREADB_OK);
    EXPECT_STREQ(buf, "");

    core::MailHeader damaged = h;
    damaged.text_length = 1 << 30;  // a length far past the end of the file
    EXPECT_EQ(core::DbGetMailText(2, damaged, whole), core::AREADB_TEXT_IO_FAILED);
    damaged.text_offset = -5;
    EXPECT_EQ(core::DbGetMailText(2, damaged, buf), core::AREADB_TEXT_IO_FAILED);
}

TEST_F(Mails, ReplaceLeavesTheOldRecordAsDeadSpace)
{
    core::MailHeader h = Header("first");
    ASSERT_EQ(core::DbAddMail(2, h, "old text"), core::AREADB_OK);
    core::MailHeader r = Header("first, edited");
    ASSERT_EQ(core::DbReplaceMail(2, 0, r, "new text"), core::AREADB_OK);
    EXPECT_EQ(Bytes("00000002.hdr").size(), 238u);
    EXPECT_EQ(Bytes("00000002.mes").size(), 2u * (278u + 9u));
    core::MailHeader back;
    ASSERT_EQ(core::DbGetHdrByIndex(2, 0, back), core::AREADB_OK);
    EXPECT_EQ(back.text_offset, 278 + 9);
    EXPECT_EQ(back.subject.Get(), "first, edited");
    std::string text;
    ASSERT_EQ(core::DbGetMailText(2, back, text), core::AREADB_OK);
    EXPECT_EQ(text, "new text");
    EXPECT_EQ(core::DbReplaceMail(2, 1, r, "x"), core::AREADB_HEADER_WRITE_FAILED);
}

TEST_F(Mails, HeadersByIndexWalkAndBulk)
{
    for (int i = 0; i < 5; ++i) {
        core::MailHeader h = Header("m" + std::to_string(i));
        if (i % 2)
            h.status = core::kMailRead;
        ASSERT_EQ(core::DbAddMail(2, h, "t"), core::AREADB_OK);
    }
    core::MailHeader h;
    ASSERT_EQ(core::DbReadFirstHeader(2, h), core::AREADB_OK);
    std::vector<std::string> walked{h.subject.Get()};
    while (core::DbReadNextHeader(2, h) == core::AREADB_OK)
        walked.push_back(h.subject.Get());
    EXPECT_EQ(walked, (std::vector<std::string>{"m0", "m1", "m2", "m3", "m4"}));

    EXPECT_EQ(core::DbGetHdrByIndex(2, 5, h), core::AREADB_HEADER_INDEX_FAILED);
    EXPECT_EQ(core::DbGetHdrByIndex(2, -1, h), core::AREADB_HEADER_INDEX_FAILED);
    ASSERT_EQ(core::DbGetHdrByIndex(2, 3, h), core::AREADB_OK);
    h.date.Set("01 Jan 99  00:00:00");
    h.creation_time = 12345;
    ASSERT_EQ(core::DbSetHdrByIndex(2, 3, h, true), core::AREADB_OK);
    EXPECT_EQ(fixture::I32At(Bytes("00000002.hdr"), 3 * 238 + 222), 12345);
    ASSERT_EQ(core::DbSetHdrByIndex(2, 3, h, false), core::AREADB_OK);
    EXPECT_NE(fixture::I32At(Bytes("00000002.hdr"), 3 * 238 + 222), 12345);
    EXPECT_EQ(core::DbSetHdrByIndex(2, 5, h, true), core::AREADB_HEADER_WRITE_FAILED);

    int total = 0, read = 0;
    ASSERT_EQ(core::DbCountMails(2, total, read), core::AREADB_OK);
    EXPECT_EQ(total, 5);
    EXPECT_EQ(read, 2);

    std::vector<core::MailHeader> all;
    ASSERT_TRUE(core::DbReadAllHeaders(2, all));
    ASSERT_EQ(all.size(), 5u);
    all.resize(2);
    all[0].status = core::kMailKeep;
    ASSERT_EQ(core::DbWriteAllHeaders(2, all), core::AREADB_OK);
    EXPECT_EQ(Bytes("00000002.hdr").size(), 5u * 238u);  // not shortened
    EXPECT_EQ(fixture::U32At(Bytes("00000002.hdr"), 168), core::kMailKeep);

    std::vector<core::MailHeader> none;
    ASSERT_TRUE(core::DbReadAllHeaders(1, none));
    EXPECT_TRUE(none.empty());

    core::DbMarkAllMailsRead();
    ASSERT_EQ(core::DbCountMails(2, total, read), core::AREADB_OK);
    EXPECT_EQ(read, 5);
    core::AreaRecord r;
    ASSERT_EQ(core::DbGetAreaByIndex(2, r), core::AREADB_OK);
    EXPECT_EQ(r.total_mails, 5);
    EXPECT_EQ(r.read_mails, 5);
}

TEST_F(Mails, SortKeys)
{
    struct Mail
    {
        const char* subject;
        const char* from;
        std::int32_t received;
        std::uint32_t status;
    };
    const Mail mails[] = {{"Re: b", "bob", 30, 8}, {"a", "Carol", 10, 1}, {"RE:  c", "alice", 20, 0x20}};
    for (const auto& m : mails) {
        core::MailHeader h = Header(m.subject, m.from);
        h.reception_time = m.received;
        h.status = m.status;
        ASSERT_EQ(core::DbAddMail(2, h, m.subject), core::AREADB_OK);
    }
    struct Case
    {
        int key;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {9, {"RE:  c", "Re: b", "a"}},  // subject descending, prefix and blanks ignored
        {8, {"a", "Re: b", "RE:  c"}},
        {2, {"RE:  c", "Re: b", "a"}},  // sender without regard to case: alice, bob, Carol
        {33, {"Re: b", "RE:  c", "a"}},
        {64, {"a", "Re: b", "RE:  c"}},
        {7, {"a", "Re: b", "RE:  c"}},  // unknown key: the order stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        core::SetMailSortKey(c.key);
        core::DbSortMails(2, 2);
        std::vector<core::MailHeader> all;
        ASSERT_TRUE(core::DbReadAllHeaders(2, all));
        std::vector<std::string> got;
        for (std::size_t i = 0; i < all.size(); ++i) {
            got.push_back(all[i].subject.Get());
            EXPECT_EQ(all[i].index, static_cast<int>(i));
            std::string text;  // headers still find their own texts
            ASSERT_EQ(core::DbGetMailText(2, all[i], text), core::AREADB_OK);
            EXPECT_EQ(text, all[i].subject.Get());
        }
        EXPECT_EQ(got, c.want);
    }
}

TEST_F(Mails, EveryOperationChecksTheAreaIndex)
{
    core::MailHeader h = Header("x");
    char buf[8];
    std::string text;
    std::vector<core::MailHeader> all;
    int a = 0, b = 0;
    core::AreaRecord r;
    for (int bad : {-1, 3, 1 << 30}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(core::DbAddMail(bad, h, "t"), core::AREADB_BAD_INDEX);
        EXPECT_EQ(core::DbReplaceMail(bad, 0, h, "t"), core::AREADB_BAD_INDEX);
        h.text_length = 5;
        EXPECT_EQ(core::DbGetMailText(bad, h, buf), core::AREADB_BAD_INDEX);
        EXPECT_EQ(core::DbGetMailText(bad, h, text), core::AREADB_BAD_INDEX);
        EXPECT_EQ(core::DbReadFirstHeader(bad, h), core::AREADB_BAD_INDEX);
        EXPECT_EQ(core::DbReadNextHeader(bad, h), core::AREADB_BAD_INDEX);
        EXPECT_EQ(core::DbGetHdrByIndex(bad, 0, h), core::AREADB_BAD_INDEX);
        EXPECT_EQ(core::DbSetHdrByIndex(bad, 0, h, true), core::AREADB_BAD_INDEX);
        EXPECT_FALSE(core::DbReadAllHeaders(bad, all));
        EXPECT_EQ(core::DbWriteAllHeaders(bad, all), core::AREADB_BAD_INDEX);
        EXPECT_EQ(core::DbCountMails(bad, a, b), core::AREADB_BAD_INDEX);
        EXPECT_EQ(core::DbGetAreaByIndex(bad, r), core::AREADB_BAD_INDEX);
        EXPECT_EQ(core::DbOpenAreaFiles(bad), core::AREADB_BAD_INDEX);
        EXPECT_EQ(core::DbSetAreaScanFlag(bad, 1), core::AREADB_BAD_INDEX);
        EXPECT_EQ(core::DbGetAreaScanFlag(bad), 0);
        EXPECT_EQ(core::DbLockArea(bad, core::kLockAreaOperation), core::AREADB_BAD_INDEX);
        EXPECT_EQ(core::DbUpdateReadInfo(bad), core::AREADB_BAD_INDEX);
        EXPECT_EQ(core::DbAddReadCount(bad, 1), core::AREADB_BAD_INDEX);
        EXPECT_EQ(core::DbSetAllRead(bad), core::AREADB_BAD_INDEX);
        EXPECT_EQ(core::DbSetAreaLocal(bad), core::AREADB_BAD_INDEX);
    }
    core::DbSortMails(-5, 1 << 30);  // a range past the list is cut to it
}

TEST_F(Mails, FlagsAndLocks)
{
    EXPECT_EQ(core::DbLockArea(2, core::kLockAreaOperation), core::AREADB_OK);
    EXPECT_EQ(core::DbLockArea(2, core::kLockAreaOperation), core::AREADB_LOCKED);
    core::AreaRecord r;
    ASSERT_EQ(core::DbGetAreaByIndex(2, r), core::AREADB_OK);
    EXPECT_TRUE(r.flags & core::kAreaLocked);
    EXPECT_EQ(core::DbLockArea(2, core::kUnlockAreaOperation), core::AREADB_OK);
    EXPECT_EQ(core::DbLockArea(2, core::kUnlockAreaOperation), core::AREADB_OK);

    ASSERT_EQ(core::DbSetAreaScanFlag(2, 1), core::AREADB_OK);
    EXPECT_EQ(core::DbGetAreaScanFlag(2), 1);
    EXPECT_EQ(fixture::U32At(Bytes("areas.wwd"), 2 * 562 + 8) & 0x10u, 0x10u);
    // Setting it again saves nothing: the newest backup stays what it was.
    const auto backup = Bytes("areaswwd.bck/areas1.wwd");
    ASSERT_EQ(core::DbSetAreaScanFlag(2, 1), core::AREADB_OK);
    EXPECT_EQ(Bytes("areaswwd.bck/areas1.wwd"), backup);
    ASSERT_EQ(core::DbSetAreaScanFlag(2, 0), core::AREADB_OK);
    EXPECT_EQ(core::DbGetAreaScanFlag(2), 0);

    r.tag.Set("$BBSMAILS$");
    ASSERT_EQ(core::DbUpdateArea(r), core::AREADB_OK);
    EXPECT_EQ(core::DbSetAreaScanFlag(2, 1), core::AREADB_OK);
    EXPECT_EQ(core::DbGetAreaScanFlag(2), 0);
}

}  // namespace

namespace {

TEST_F(AllRead, CountsGoToTheAreaMarked)
{
    fixture::Area a = fixture::MakeArea("AAA", "00000002");
    fixture::Area b = fixture::MakeArea("BBB", "00000003");
    fixture::Mail m;
    m.date = "07 Dec 26  12:30:00";
    fixture::WriteMails(Base(), a, {m, m, m}, {"1", "2", "3"});
    fixture::WriteMails(Base(), b, {m}, {"only"});
    fixture::WriteAreaList(Base(), fixture::WithFixedAreas({a, b}));
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);

    // While AAA's headers are written, the list changes order (as a sort or a restored snapshot does).
    bool moved = false;
    platform::win::SetFileWriteHook([&](const std::string& path) {
        if (!moved && path.ends_with("00000002.hdr")) {
            moved = true;
            core::areadb::State& s = core::areadb::Db();
            std::lock_guard lock(s.array_lock);
            std::swap(s.areas[2], s.areas[3]);
            s.areas[2].index = 2;
            s.areas[3].index = 3;
            core::areadb::RebuildTagIndex(s);
        }
        return 0;
    });
    core::DbMarkAllMailsRead();
    platform::win::SetFileWriteHook({});
    ASSERT_TRUE(moved);

    for (const auto& [tag, count] : {std::pair<std::string, int>{"AAA", 3}, {"BBB", 1}}) {
        SCOPED_TRACE(tag);
        core::AreaRecord r;
        const int index = core::DbFindArea(tag, &r);
        ASSERT_GE(index, 0);
        EXPECT_EQ(r.total_mails, count);
        EXPECT_EQ(r.read_mails, count);
        int total = 0, read = 0;
        ASSERT_EQ(core::DbCountMails(index, total, read), core::AREADB_OK);
        EXPECT_EQ(read, count);
    }
}

TEST_F(AllRead, StoredCountsGoToTheAreaCounted)
{
    struct Case
    {
        const char* name;
        bool all;  // DbUpdateAllReadInfo, else DbUpdateReadInfo of AAA
    };
    for (const Case c : {Case{"one area", false}, Case{"every area", true}}) {
        SCOPED_TRACE(c.name);
        core::DbCloseAreas();
        for (const char* file : {"00000002.hdr", "00000002.mes", "00000003.hdr", "00000003.mes"})
            std::filesystem::remove(BasePath(file));
        fixture::Area a = fixture::MakeArea("AAA", "00000002");
        fixture::Area b = fixture::MakeArea("BBB", "00000003");
        a.total = a.read = b.total = b.read = 7;  // stale counts
        fixture::Mail read, unread;
        read.date = unread.date = "07 Dec 26  12:30:00";
        read.status = core::kMailRead;
        fixture::WriteMails(Base(), a, {read, unread, unread}, {"1", "2", "3"});
        fixture::WriteMails(Base(), b, {unread}, {"only"});
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas({a, b}));
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        const int at_a = core::DbFindArea("AAA", nullptr);
        const int at_b = core::DbFindArea("BBB", nullptr);
        ASSERT_GE(at_a, 0);
        ASSERT_GE(at_b, 0);

        // AAA's header file of a committed swap waits to be put in place: when AAA is opened to be counted, the
        // list changes order meanwhile (as a sort or a restored snapshot does).
        testsupport::WriteFileBytes(BasePath("00000002.hd~"), Bytes("00000002.hdr"));
        bool moved = false;
        platform::win::SetFileRenameHook([&](const std::string&, const std::string& to) {
            if (!moved && to.ends_with("00000002.hdr")) {
                moved = true;
                core::areadb::State& s = core::areadb::Db();
                std::lock_guard lock(s.array_lock);
                std::swap(s.areas[static_cast<std::size_t>(at_a)], s.areas[static_cast<std::size_t>(at_b)]);
                s.areas[static_cast<std::size_t>(at_a)].index = at_a;
                s.areas[static_cast<std::size_t>(at_b)].index = at_b;
                core::areadb::RebuildTagIndex(s);
            }
            return 0;
        });
        const core::AreaDbResult result = c.all ? core::DbUpdateAllReadInfo() : core::DbUpdateReadInfo(at_a);
        platform::win::SetFileRenameHook({});
        EXPECT_EQ(result, core::AREADB_OK);
        ASSERT_TRUE(moved);

        const struct
        {
            const char* tag;
            int total, read;
        } want[] = {{"AAA", 3, 1}, {"BBB", c.all ? 1 : 7, c.all ? 0 : 7}};
        for (const auto& w : want) {
            SCOPED_TRACE(w.tag);
            core::AreaRecord r;
            ASSERT_GE(core::DbFindArea(w.tag, &r), 0);
            EXPECT_EQ(r.total_mails, w.total);
            EXPECT_EQ(r.read_mails, w.read);
        }
    }
}

}  // namespace
