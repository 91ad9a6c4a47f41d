// The extended search's walk over a message base made by the test writer: hits in list order, marks and read
// counts on disk, the copy into the result area, the limit, stop, deleted mails, AND against OR, and a sort of a
// searched area in the middle of the walk, which must not move a mark onto another mail.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/msgbase/area_database.h"
#include "core/msgbase/area_purge.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/mail_sort.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "reader/search/result_format.h"
#include "reader/search/search_run.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/reader/search/fake_reader.h"

namespace {

namespace ui = platform::ui;
using testsearch::MailOf;

struct Recorder : reader::SearchReport
{
    void Running(bool on) override { running.push_back(on); }
    void Status(const std::string& text) override { statuses.push_back(text); }
    void Found(int count) override { found = count; }
    void Progress(int percent) override
    {
        progress.push_back(percent);
        if (on_progress)
            on_progress(percent);
    }
    void Result(const std::string& row, const reader::ResultKey&) override { rows.push_back(row); }
    void Finished() override { ++finished; }

    std::vector<bool> running;
    std::vector<std::string> statuses;
    std::vector<int> progress;
    std::vector<std::string> rows;
    int found = -1;
    int finished = 0;
    std::function<void(int)> on_progress;
};

class SearchRun : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        core::ProfileWriteInt(core::ProfileSection::Common, "NoInfoNewArea", 1, false);
        const fixture::Area one = fixture::MakeArea("FIDO.ONE", "00000002");
        const fixture::Area two = fixture::MakeArea("FIDO.TWO", "00000003");
        const fixture::Area three = fixture::MakeArea("FIDO.THREE", "00000004");
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas({one, two, three}));
        fixture::WriteMails(Base(), one,
                            {MailOf("Ivan", "linux hit", 11), MailOf("Petr", "other", 12),
                             MailOf("Olga", "LINUX again", 13, core::kMailRead)},
                            {"text one\r", "text two\r", "text three\r"});
        fixture::WriteMails(Base(), two, {MailOf("Ivan", "deleted linux", 21, core::kMailDeleted)}, {"gone\r"});
        fixture::WriteMails(Base(), three, {MailOf("Anna", "plain", 31), MailOf("Boris", "Linux last", 32)},
                            {"nothing\r", "body of the last\r"});
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        ASSERT_TRUE(reader::StoreResultFormat({"ATSTI", "72,154"}));
    }
    void TearDown() override
    {
        ui::testing::Reset();
        fixture::MsgBaseTest::TearDown();
    }
    reader::SearchJob Job(std::initializer_list<const char*> lines) const
    {
        reader::SearchJob job;
        for (const char* l : lines) {
            reader::SearchCondition c;
            c.Parse(l, false);
            job.conditions.push_back(c);
        }
        job.areas = {{"FIDO.ONE", 2}, {"FIDO.TWO", 3}, {"FIDO.THREE", 4}};
        return job;
    }
    std::uint32_t StatusOnDisk(const char* base, int n) const
    {
        return fixture::U32At(Bytes(std::string(base) + ".hdr"), static_cast<std::size_t>(n) * 238 + 168);
    }
    int Run(const reader::SearchJob& job)
    {
        std::atomic<bool> stop{m_stop};
        return reader::RunSearch(job, m_report, stop);
    }
    Recorder m_report;
    bool m_stop = false;
};

TEST_F(SearchRun, HitsAreListedMarkedAndCounted)
{
    reader::SearchJob job = Job({"SUBJECT\t\tCONTAINS\t\tlinux"});
    job.options.mark_found = true;
    job.options.mark_read = true;
    EXPECT_EQ(Run(job), 3);
    EXPECT_EQ(m_report.rows,
              (std::vector<std::string>{"FIDO.ONE\tIvan\tlinux hit\t0\t11", "FIDO.ONE\tOlga\tLINUX again\t2\t13",
                                        "FIDO.THREE\tBoris\tLinux last\t1\t32"}));
    EXPECT_EQ(m_report.found, 3);
    EXPECT_EQ(m_report.running, (std::vector<bool>{true, false}));
    EXPECT_EQ(m_report.statuses, (std::vector<std::string>{"Searching ...", "Completed", "Idle"}));
    EXPECT_EQ(m_report.finished, 1);
    EXPECT_EQ(m_report.progress.back(), 100);
    EXPECT_EQ(StatusOnDisk("00000002", 0), core::kMailUserMark | core::kMailRead);
    EXPECT_EQ(StatusOnDisk("00000002", 1), 0u);
    EXPECT_EQ(StatusOnDisk("00000002", 2), core::kMailUserMark | core::kMailRead);
    EXPECT_EQ(StatusOnDisk("00000003", 0), core::kMailDeleted);  // deleted mails are passed over
    EXPECT_EQ(StatusOnDisk("00000004", 1), core::kMailUserMark | core::kMailRead);
    core::AreaRecord record;
    ASSERT_GE(core::DbFindArea("FIDO.ONE", &record), 0);
    EXPECT_EQ(record.read_mails, 2);
    ASSERT_GE(core::DbFindArea("FIDO.THREE", &record), 0);
    EXPECT_EQ(record.read_mails, 1);
}

TEST_F(SearchRun, CopiesGoIntoANewLocalAreaWithThePrefix)
{
    reader::SearchJob job = Job({"MAILTEXT\t\tCONTAINS\t\tlast", "FROM\t\tBEGINS\t+\tIv"});
    job.copy_to = "RESULTS";
    EXPECT_EQ(Run(job), 2);  // "Ivan" in FIDO.ONE and the text of Boris; the deleted one of FIDO.TWO is not
    core::AreaRecord record;
    const int results = core::DbFindArea("RESULTS", &record);
    ASSERT_GE(results, 0);
    EXPECT_TRUE(record.IsCarbonCopy());
    EXPECT_EQ(record.group.Get(), "EX_SEARCH");
    std::vector<core::MailHeader> copies;
    ASSERT_TRUE(core::DbReadAllHeaders(results, copies));
    ASSERT_EQ(copies.size(), 2u);
    std::string text;
    ASSERT_EQ(core::DbGetMailText(results, copies[0], text), core::AREADB_OK);
    EXPECT_EQ(text, "CarbonCopy from area FIDO.ONE\rtext one\r");
    EXPECT_EQ(copies[0].text_length, static_cast<std::int32_t>(text.size() + 1));
    ASSERT_EQ(core::DbGetMailText(results, copies[1], text), core::AREADB_OK);
    EXPECT_EQ(text, "CarbonCopy from area FIDO.THREE\rbody of the last\r");
    EXPECT_EQ(copies[1].from.Get(), "Boris");
    EXPECT_EQ(copies[1].msgid_serial, 32u);

    // A mail that was read keeps nothing of its read flag in the copy.
    reader::SearchJob read = Job({"FROM\t\tCONTAINS\t\tOlga"});
    read.copy_to = "RESULTS";
    m_report = {};
    EXPECT_EQ(Run(read), 1);
    ASSERT_TRUE(core::DbReadAllHeaders(results, copies));
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[2].status & core::kMailRead, 0u);
}

TEST_F(SearchRun, StopsAtTheLimitAndOnTheStopFlag)
{
    reader::SearchJob job = Job({"ALL\t\tCONTAINS\t\tt"});
    job.options.max_results = 2;
    job.options.mark_found = true;
    EXPECT_EQ(Run(job), 2);
    EXPECT_EQ(m_report.found, 2);
    EXPECT_EQ(m_report.statuses, (std::vector<std::string>{"Searching ...", "Limit reached", "Idle"}));
    EXPECT_EQ(StatusOnDisk("00000002", 2), core::kMailRead);  // the third was never reached

    m_report = {};
    m_stop = true;
    EXPECT_EQ(Run(job), 0);
    EXPECT_TRUE(m_report.rows.empty());
    EXPECT_EQ(m_report.statuses, (std::vector<std::string>{"Searching ...", "Idle"}));
    EXPECT_EQ(m_report.running, (std::vector<bool>{true, false}));
}

TEST_F(SearchRun, DeletedMailsOnlyWithProcDeleted)
{
    reader::SearchJob job = Job({"SUBJECT\t\tCONTAINS\t\tdeleted"});
    EXPECT_EQ(Run(job), 0);
    job.options.proc_deleted = true;
    m_report = {};
    EXPECT_EQ(Run(job), 1);
    EXPECT_EQ(m_report.rows, std::vector<std::string>{"FIDO.TWO\tIvan\tdeleted linux\t0\t21"});
}

TEST_F(SearchRun, OrStopsAtTheFirstMatchAndAndNeedsEvery)
{
    // A mail whose text cannot be read: its record lies past the end of the text file.
    core::DbCloseAreas();  // it saves the list it holds
    const fixture::Area broken = fixture::MakeArea("BROKEN", "00000005");
    fixture::WriteAreaList(Base(), fixture::WithFixedAreas({fixture::MakeArea("FIDO.ONE", "00000002"),
                                                            fixture::MakeArea("FIDO.TWO", "00000003"),
                                                            fixture::MakeArea("FIDO.THREE", "00000004"), broken}));
    fixture::Mail m = MailOf("Ivan", "no text", 51);
    m.text_offset = 1 << 20;
    m.text_length = 10;
    testsupport::WriteFileBytes(BasePath("00000005.hdr"), fixture::MailBytes(m));
    testsupport::WriteFileBytes(BasePath("00000005.mes"), {});
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);

    reader::SearchJob job = Job({"FROM\t\tCONTAINS\t\tIvan", "MAILTEXT\t\tCONTAINS\t\tone"});
    job.areas = {{"BROKEN", 5}, {"FIDO.ONE", 2}};
    EXPECT_EQ(Run(job), 2) << ::testing::PrintToString(m_report.rows);  // the text of BROKEN is never needed
    job.options.and_query = true;
    m_report = {};
    EXPECT_EQ(Run(job), 1);
    EXPECT_EQ(m_report.rows, std::vector<std::string>{"FIDO.ONE\tIvan\tlinux hit\t0\t11"});
}

TEST_F(SearchRun, ASortDuringTheWalkMismarksNothing)
{
    reader::SearchJob job = Job({"SUBJECT\t\tCONTAINS\t\tlinux"});
    job.areas = {{"FIDO.ONE", 2}};
    job.options.mark_found = true;
    bool sorted = false;
    m_report.on_progress = [&](int percent) {
        if (percent > 0 && !sorted) {
            // The headers are held; the area is renumbered under the walk ("other", "linux hit", "LINUX again").
            core::SetMailSortKey(static_cast<int>(core::MailSortKey::SubjectDescending));
            core::DbSortMails(2, 2);
            sorted = true;
        }
    };
    EXPECT_EQ(Run(job), 2);
    core::SetMailSortKey(0);
    std::vector<core::MailHeader> now;
    ASSERT_TRUE(core::DbReadAllHeaders(2, now));
    ASSERT_EQ(now.size(), 3u);
    // Every mail is still there once; the one now standing where the first hit stood got no mark, and the mark
    // of that hit was skipped; the hit whose place held kept its mark.
    std::map<std::uint32_t, std::uint32_t> status_by_stamp;
    for (const core::MailHeader& h : now)
        status_by_stamp[h.msgid_serial] = h.status;
    EXPECT_EQ(status_by_stamp,
              (std::map<std::uint32_t, std::uint32_t>{{11, 0}, {12, 0}, {13, core::kMailRead | core::kMailUserMark}}));
}

}  // namespace

namespace {

TEST_F(SearchRun, APurgeDuringTheWalkMismarksNothing)
{
    reader::SearchJob job = Job({"SUBJECT\t\tCONTAINS\t\tlinux"});
    job.areas = {{"FIDO.ONE", 2}};
    job.options.mark_found = true;
    const int area = core::DbFindArea("FIDO.ONE");
    bool purged = false;
    m_report.on_progress = [&](int percent) {
        if (percent > 0 && !purged) {
            // The headers are held; the first mail goes and the others move up ("other", "LINUX again").
            core::MailHeader h;
            ASSERT_EQ(core::DbGetHdrByIndex(area, 0, h), core::AREADB_OK);
            h.status |= core::kMailDeleted;
            ASSERT_EQ(core::DbSetHdrByIndex(area, 0, h, true), core::AREADB_OK);
            ASSERT_EQ(core::DbPurgeArea(area), core::AREADB_OK);
            purged = true;
        }
    };
    EXPECT_EQ(Run(job), 2);
    EXPECT_TRUE(ui::testing::BoxLog().empty());  // a mark that finds its place gone is skipped, not an error
    std::vector<core::MailHeader> now;
    ASSERT_TRUE(core::DbReadAllHeaders(area, now));
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0].msgid_serial, 12u);
    EXPECT_EQ(now[0].status, 0u);
    EXPECT_EQ(now[1].msgid_serial, 13u);
    EXPECT_EQ(now[1].status, core::kMailRead);
}

}  // namespace
