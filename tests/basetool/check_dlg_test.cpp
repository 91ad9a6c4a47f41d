#include "basetool/check_dlg.h"

#include <gtest/gtest.h>

#include "basetool/tool_boxes.h"
#include "basetool/tool_program.h"
#include "basetool/tool_text.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_box.h"
#include "platform/ui/testing.h"
#include "tests/basetool/tool_test_support.h"

namespace {

namespace ui = platform::ui;
using basetool::CheckDlg;
using basetool::ToolText;

class CheckDlgTest : public tooltest::ToolTest
{
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        tooltest::WriteCoreBase({"R50.SYSOP"}, 2);
        m_program.Guard().Open(Base(), false);
        ASSERT_EQ(m_program.Wwd().LoadFromFile(BasePath("areas.wwd")), 0);
    }
    static bool Shows(ui::Dialog& d, const std::string& utf8)
    {
        ui::ListBox list(d, CheckDlg::kProtocol);
        for (int i = 0; i < list.Count(); ++i)
            if (list.Text(i).find(ToolText(utf8)) != std::string::npos)
                return true;
        return false;
    }

    basetool::ToolProgram m_program{{}, Paths(), basetool::ToolWindows{}};
    std::vector<bool> m_selected{false, false, true};
    int m_refills = 0;
};

TEST_F(CheckDlgTest, ARunRebuildsTheSelectedAreaAndTheProtocolAndOptionsStayForTheNextOpening)
{
    basetool::CheckSession session;
    CheckDlg dlg(
        m_program, session, [this] { return m_selected; }, [this] { ++m_refills; });
    ui::testing::ExpectDialog(CheckDlg::kDialogKey, [&](ui::Dialog& d) {
        EXPECT_TRUE(Shows(d, "Будет обработана область R50.SYSOP"));
        EXPECT_EQ(d.Text(CheckDlg::kStart), ToolText("&Начать"));
        d.Click(CheckDlg::kRead);
        d.Click(CheckDlg::kStart);
        EXPECT_TRUE(Shows(d, "База писем области R50.SYSOP проверена"));
        EXPECT_FALSE(Shows(d, "База писем области NETMAIL проверена"));
        EXPECT_TRUE(d.IsEnabled(CheckDlg::kExit));
        d.Click(CheckDlg::kExit);
    });
    EXPECT_EQ(dlg.DoModal(), ui::kIdCancel);
    EXPECT_EQ(m_refills, 1);
    EXPECT_FALSE(m_program.Wwd().Saved());
    EXPECT_TRUE(Exists("00000002.mes.bak"));

    CheckDlg again(
        m_program, session, [this] { return m_selected; }, [this] { ++m_refills; });
    ui::testing::ExpectDialog(CheckDlg::kDialogKey, [&](ui::Dialog& d) {
        EXPECT_EQ(d.GetCheck(CheckDlg::kRead), 1);
        EXPECT_TRUE(Shows(d, "База писем области R50.SYSOP проверена"));
        // The protocol goes only when the question is answered Yes.
        ui::testing::QueueBoxAnswer(ui::kIdNo);
        d.Click(CheckDlg::kClearLog);
        EXPECT_GT(ui::ListBox(d, CheckDlg::kProtocol).Count(), 0);
        ui::testing::QueueBoxAnswer(ui::kIdYes);
        d.Click(CheckDlg::kClearLog);
        EXPECT_EQ(ui::ListBox(d, CheckDlg::kProtocol).Count(), 0);
        d.Click(CheckDlg::kExit);
    });
    EXPECT_EQ(again.DoModal(), ui::kIdCancel);
    EXPECT_TRUE(session.protocol.Lines().empty());
}

TEST_F(CheckDlgTest, AStopRequestDuringARunLeavesOutTheAreasAndTheButtonGoesBack)
{
    basetool::CheckSession session;
    CheckDlg dlg(
        m_program, session, [this] { return m_selected; }, [this] { ++m_refills; });
    ui::testing::ExpectDialog(CheckDlg::kDialogKey, [&](ui::Dialog& d) {
        // The user presses the button again while the run shows its first box, and confirms.
        ui::testing::SetBoxAnswerer([&](const ui::testing::BoxCall& box) -> std::optional<int> {
            if (box.caption == basetool::ToolBoxCaption("CheckWarning")) {
                EXPECT_EQ(d.Text(CheckDlg::kStart), ToolText("Прервать"));
                EXPECT_FALSE(d.IsEnabled(CheckDlg::kExit));
                d.Click(CheckDlg::kExit);  // refused while the run goes
                d.Click(CheckDlg::kStart);
                return ui::kIdOk;
            }
            if (box.caption == basetool::ToolBoxCaption("CheckStop"))
                return ui::kIdYes;
            return std::nullopt;
        });
        d.Click(CheckDlg::kStart);
        ui::testing::SetBoxAnswerer({});
        EXPECT_TRUE(Shows(d, "******  Проверка базы прервана пользователем   ******"));
        EXPECT_FALSE(Shows(d, "проверена"));
        EXPECT_EQ(d.Text(CheckDlg::kStart), ToolText("&Начать"));
        d.Click(CheckDlg::kExit);
    });
    EXPECT_EQ(dlg.DoModal(), ui::kIdCancel);
    EXPECT_EQ(m_refills, 0);
}

// Stop pressed while an area is rebuilt: that area is finished, the next one is not begun.
TEST_F(CheckDlgTest, StopPressedWhileAnAreaIsRebuiltEndsTheRunBeforeTheNextArea)
{
    m_selected = {false, true, true};
    basetool::CheckSession session;
    CheckDlg dlg(
        m_program, session, [this] { return m_selected; }, [this] { ++m_refills; });
    int pumps_in_localmail = 0;
    ui::testing::ExpectDialog(CheckDlg::kDialogKey, [&](ui::Dialog& d) {
        ui::testing::QueueBoxAnswer(ui::kIdOk);  // the warning
        ui::testing::QueueBoxAnswer(ui::kIdNo);  // no backup first
        ui::testing::DuringWork(CheckDlg::kDialogKey, [&](ui::Dialog& w) {
            if (!Shows(w, "Проверяется база писем области LOCALMAIL"))
                return false;
            ++pumps_in_localmail;
            ui::testing::QueueBoxAnswer(ui::kIdYes);
            w.Click(CheckDlg::kStart);
            return true;
        });
        d.Click(CheckDlg::kStart);
        EXPECT_EQ(ui::testing::BoxLog().back().caption, basetool::ToolBoxCaption("CheckStop"));
        EXPECT_TRUE(Shows(d, "******  Проверка базы прервана пользователем   ******"));
        EXPECT_TRUE(Shows(d, "База писем области LOCALMAIL проверена"));
        EXPECT_FALSE(Shows(d, "Проверяется база писем области R50.SYSOP"));
        EXPECT_EQ(d.Text(CheckDlg::kStart), ToolText("&Начать"));
        EXPECT_TRUE(d.IsEnabled(CheckDlg::kExit));
        d.Click(CheckDlg::kExit);
    });
    EXPECT_EQ(dlg.DoModal(), ui::kIdCancel);
    EXPECT_EQ(pumps_in_localmail, 1);
    EXPECT_TRUE(Exists("00000001.mes.bak"));
    EXPECT_FALSE(Exists("00000002.mes.bak"));
    EXPECT_EQ(m_refills, 0);
}

}  // namespace
