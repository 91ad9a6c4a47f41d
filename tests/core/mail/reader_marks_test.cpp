// The reader's operations on the shown area, through a subject list that records what it is asked to do.

#include "core/mail/reader_marks.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "core/mail/reader_state.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/user_area_order.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "tests/core/msgbase/base_fixture.h"

namespace {

class FakeList : public core::SubjectListPort
{
public:
    std::vector<int> selected;
    std::vector<int> header_of_row;
    int current = -1;
    std::vector<int> shown;
    std::string caption;
    int redraws = 0;

    std::vector<int> SelectedRows() const override { return selected; }
    int CurrentRow() const override { return current; }
    int HeaderNumberOfRow(int row) const override
    {
        return row >= 0 && row < static_cast<int>(header_of_row.size()) ? header_of_row[static_cast<std::size_t>(row)]
                                                                        : -1;
    }
    void RefreshSelection() override {}
    void SelectRowAndShowMail(int row) override { shown.push_back(row); }
    void RedrawSideList() override { ++redraws; }
    void FocusMainWindow() override {}
    void SetAreaCaption(const std::string& text) override { caption = text; }
};

class ReaderMarks : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        platform::ui::InitializeUi(platform::ui::BackendKind::Headless);
        platform::ui::testing::Reset();
        testsupport::WriteFileText(m_dir / "VeskMsg.def", "SECTION USA\n"
                                                          "DY_REDTMES \"Delete mails marked to keep?\"\n"
                                                          "E_DBSETHDRBYINDEX \"Cannot write the header (%d)\"\n"
                                                          "E_DBGETMAILTEXT \"Cannot read the mail text (%d)\"\n");
        fixture::Area echo;
        echo.tag = "FIDO.ECHO";
        echo.description = "An echo";
        echo.base_name = "00000002";
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas({echo}));
        std::vector<fixture::Mail> mails(4);
        const std::uint32_t status[] = {0x00, 0x80, 0x80, 0x08};
        for (int i = 0; i < 4; ++i) {
            mails[static_cast<std::size_t>(i)].subject = "m" + std::to_string(i);
            mails[static_cast<std::size_t>(i)].status = status[i];
        }
        fixture::WriteMails(Base(), echo, mails, {"\x01MSGID: 2:5020/1.5 abc123\rone", "two", "three", "four"});
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        core::CurrentAreaState& current = core::CurrentArea();
        current = {};
        current.area_index = 2;
        ASSERT_EQ(core::DbGetAreaByIndex(2, current.area), core::AREADB_OK);
        m_list.header_of_row = {0, 1, 2, 3};
        core::SetSubjectListPort(&m_list);
        core::SubjectRows().Clear();
    }
    void TearDown() override
    {
        core::SetSubjectListPort(nullptr);
        fixture::MsgBaseTest::TearDown();
    }

    std::uint32_t Status(int n)
    {
        core::MailHeader h;
        EXPECT_EQ(core::DbGetHdrByIndex(2, n, h), core::AREADB_OK);
        return h.status;
    }

    FakeList m_list;
};

TEST_F(ReaderMarks, DeletingKeptMailsAsksOnce)
{
    m_list.selected = {0, 1, 2};
    platform::ui::testing::QueueBoxAnswer(platform::ui::kIdNo);
    core::ToggleFlagOnSelected(core::kMailDeleted);
    EXPECT_EQ(platform::ui::testing::BoxLog().size(), 1u);
    EXPECT_EQ(Status(0), 0x09u);  // deleted and read
    EXPECT_EQ(Status(1), 0x80u);  // passed over
    EXPECT_EQ(Status(2), 0x80u);
    EXPECT_EQ(core::SubjectRows().Get(0), 'D');

    platform::ui::testing::ClearBoxLog();
    platform::ui::testing::QueueBoxAnswer(platform::ui::kIdYes);
    m_list.selected = {1, 2};
    core::ToggleFlagOnSelected(core::kMailDeleted);
    EXPECT_EQ(platform::ui::testing::BoxLog().size(), 1u);
    EXPECT_EQ(Status(1), 0x09u);  // the keep flag is cleared, then deleted
    EXPECT_EQ(Status(2), 0x09u);
    core::AreaRecord r;
    ASSERT_EQ(core::DbGetAreaByIndex(2, r), core::AREADB_OK);
    EXPECT_EQ(r.read_mails, 4);
    EXPECT_GE(m_list.redraws, 2);
}

TEST_F(ReaderMarks, UserMarkModes)
{
    core::CurrentAreaState& current = core::CurrentArea();
    current.mail_shown = true;
    current.header_number = 3;
    m_list.current = 3;
    core::SetUserMark(core::MarkMode::Set);
    EXPECT_EQ(Status(3), 0x808u);
    EXPECT_EQ(core::SubjectRows().Get(3) & 0x80, 0x80);
    core::SetUserMark(core::MarkMode::Set);  // already marked: unchanged
    EXPECT_EQ(Status(3), 0x808u);
    core::SetUserMark(core::MarkMode::Toggle);
    EXPECT_EQ(Status(3), 0x008u);
    EXPECT_EQ(core::SubjectRows().Get(3) & 0x80, 0);
    core::SetUserMark(core::MarkMode::Clear);
    EXPECT_EQ(Status(3), 0x008u);
    EXPECT_EQ(core::SetRowMark(40000, true), 40000);  // past the table: ignored
}

TEST_F(ReaderMarks, WalkOverMarkedMailsSilencesMultimedia)
{
    m_list.selected = {1, 3};
    core::Multimedia() = {};
    EXPECT_EQ(core::FirstMarkedMail(), 1);
    EXPECT_FALSE(core::Multimedia().play_sounds);
    EXPECT_FALSE(core::Multimedia().show_pictures);
    EXPECT_EQ(core::NextMarkedMail(), 1);
    EXPECT_EQ(core::NextMarkedMail(), 0);
    EXPECT_EQ(m_list.shown, (std::vector<int>{1, 3}));
    EXPECT_TRUE(core::Multimedia().play_sounds);
    EXPECT_TRUE(core::Multimedia().show_pictures);
}

TEST_F(ReaderMarks, RepliedMailIsMarkedAnswered)
{
    core::CurrentAreaState& current = core::CurrentArea();
    current.mail_shown = true;
    current.header_number = 0;
    core::RememberRepliedMail(0);
    current.header_number = 3;  // the reader moved on meanwhile
    core::RememberRepliedMail(1);
    EXPECT_EQ(Status(0), 0x1000u);
    EXPECT_EQ(Status(3), 0x08u);
    core::RememberRepliedMail(1);  // forgotten: nothing more
    EXPECT_EQ(Status(0), 0x1000u);
}

TEST_F(ReaderMarks, CaptionAndMsgId)
{
    core::ShowAreaCaption();
    EXPECT_EQ(m_list.caption, "FIDO.ECHO (An echo)");
    core::CurrentArea().area.tag.Set("$BBSMAILS$");
    core::ShowAreaCaption();
    EXPECT_EQ(m_list.caption, "$BBSMAILS$ (BBS Local Mailarea)");

    ASSERT_EQ(core::DbGetHdrByIndex(2, 0, core::CurrentArea().header), core::AREADB_OK);
    std::string msgid;
    std::uint32_t serial = 0;
    EXPECT_EQ(core::GetCurrentMsgId(msgid, serial), 1);
    EXPECT_EQ(msgid, "2:5020/1.5 abc123");
    EXPECT_EQ(serial, 0xABC123u);
    core::CurrentArea().header.text_offset = 1 << 30;
    core::CurrentArea().header.text_length = 50;
    EXPECT_EQ(core::GetCurrentMsgId(msgid, serial), 0);
    ASSERT_EQ(platform::ui::testing::BoxLog().size(), 1u);
    EXPECT_EQ(platform::ui::testing::BoxLog()[0].text, "Cannot read the mail text (20)");
}

TEST_F(ReaderMarks, UserAreaOrder)
{
    std::lock_guard lock(core::UserAreaOrderLock());
    core::UserAreaOrderList().RemoveAll();
    core::AreaRecord r;
    ASSERT_EQ(core::DbGetAreaByIndex(2, r), core::AREADB_OK);
    r.total_mails = 4;
    r.read_mails = 6;  // never a negative unread count
    ASSERT_EQ(core::DbUpdateArea(r), core::AREADB_OK);
    core::FillUserAreaOrder();
    ASSERT_EQ(core::UserAreaOrderList().GetCount(), 3);
    EXPECT_EQ(core::UserAreaOrderList().GetAt(2), "FIDO.ECHO\t4\t0\tAn echo");

    core::UserAreaOrderList().RemoveAll();
    for (const char* line : {"FIDO.ECHO\t0\t0\t", ";comment", "NETMAIL\t0\t0\t", "LOCALMAIL\t0\t0\t"})
        core::UserAreaOrderList().AddTail(line);
    EXPECT_EQ(core::StepUserAreaOrder(1), 0);    // NETMAIL, past the comment
    EXPECT_EQ(core::StepUserAreaOrder(-1), -1);  // the first line
    core::CurrentArea().area.tag.Set("LOCALMAIL");
    EXPECT_EQ(core::StepUserAreaOrder(1), -1);  // the last line
    EXPECT_EQ(core::StepUserAreaOrder(-1), 0);
    core::UserAreaOrderList().RemoveAll();
}

}  // namespace

namespace {

TEST_F(ReaderMarks, MailWaiting)
{
    const std::string inbound = m_dir / "Inbound";
    std::filesystem::create_directories(inbound);
    EXPECT_EQ(core::IsMailWaiting(), 0);
    testsupport::WriteFileText(m_dir / "addlook.txt", "; masks of files that mean mail\nx\n" + inbound + "/*.tic\n");
    testsupport::WriteFileText(inbound + "/file.TIC", "t");
    EXPECT_EQ(core::IsMailWaiting(), 1);
    std::filesystem::remove(inbound + "/file.TIC");
    testsupport::WriteFileText(inbound + "/0000ABCD.PKT", "p");
    EXPECT_EQ(core::IsMailWaiting(), 1);
    std::filesystem::remove(inbound + "/0000ABCD.PKT");
    core::MailHeader h;
    h.date.Set("07 Dec 26  12:30:00");
    ASSERT_EQ(core::DbAddMail(0, h, "unread netmail"), core::AREADB_OK);
    EXPECT_EQ(core::IsMailWaiting(), 1);
}

}  // namespace
