// The outbound scan's marks: set only on headers that still show the mail the scan read, with the text read in
// the same hold of the area, and taken back only where the mark still stands.

#include "core/msgbase/export_marks.h"

#include <gtest/gtest.h>

#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "tests/core/msgbase/base_fixture.h"

namespace {

class ExportMarks : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas());
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        for (const char* subject : {"first", "second", "third", "fourth"}) {
            core::MailHeader h;
            h.subject.Set(subject);
            h.date.Set("07 Dec 26  12:30:00");
            h.status = core::kMailToExport;
            ASSERT_EQ(core::DbAddMail(0, h, std::string("Text of ") + subject + "\r"), core::AREADB_OK);
        }
        ASSERT_TRUE(core::DbReadAllHeaders(0, m_seen));
    }

    core::ExportMark Mark(int n, std::size_t limit = 0x20000)
    {
        core::ExportMark m;
        m.n = n;
        m.seen = m_seen[static_cast<std::size_t>(n) % m_seen.size()];
        m.add_status = core::kMailRead | core::kMailExported;
        m.text_limit = limit;
        return m;
    }

    std::uint32_t Status(int n)
    {
        core::MailHeader h;
        EXPECT_EQ(core::DbGetHdrByIndex(0, n, h), core::AREADB_OK);
        return h.status;
    }

    std::vector<core::MailHeader> m_seen;
};

TEST_F(ExportMarks, OnlyMailsThatDidNotChangeAreMarkedAndTheirTextsRead)
{
    // Meanwhile: the user reads the first mail, the second is edited, the third is exported by someone else.
    core::MailHeader h = m_seen[0];
    h.status |= core::kMailRead | core::kMailUserMark;
    ASSERT_EQ(core::DbSetHdrByIndex(0, 0, h, true), core::AREADB_OK);
    h = m_seen[1];
    ASSERT_EQ(core::DbReplaceMail(0, 1, h, "Edited\r"), core::AREADB_OK);
    h = m_seen[2];
    h.status |= core::kMailExported;
    ASSERT_EQ(core::DbSetHdrByIndex(0, 2, h, true), core::AREADB_OK);

    std::vector<core::ExportMark> marks = {Mark(0), Mark(1), Mark(2), Mark(3, 5), Mark(7)};  // 7: past the end
    ASSERT_EQ(core::DbMarkExported(0, marks), core::AREADB_OK);
    EXPECT_TRUE(marks[0].marked);
    EXPECT_EQ(marks[0].text, "Text of first\r");
    EXPECT_EQ(Status(0), core::kMailToExport | core::kMailRead | core::kMailUserMark | core::kMailExported);
    EXPECT_FALSE(marks[1].marked);  // another text record now
    EXPECT_EQ(Status(1), core::kMailToExport);
    EXPECT_FALSE(marks[2].marked);
    EXPECT_TRUE(marks[3].marked);
    EXPECT_EQ(marks[3].text, "Text");  // a buffer of 5 bytes holds 4 characters
    EXPECT_FALSE(marks[4].marked);     // no such header

    // Taken back: the bits the mark added go, those set by others stay; a mark not made changes nothing.
    marks[3].marked = true;
    ASSERT_EQ(core::DbUnmarkExported(0, marks), core::AREADB_OK);
    EXPECT_EQ(Status(0), core::kMailToExport | core::kMailUserMark);
    EXPECT_EQ(Status(2), core::kMailToExport | core::kMailExported);
    EXPECT_EQ(Status(3), core::kMailToExport);
    EXPECT_EQ(core::DbMarkExported(9, marks), core::AREADB_BAD_INDEX);
}

}  // namespace
