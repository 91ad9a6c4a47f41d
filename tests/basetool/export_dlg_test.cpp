#include "basetool/export_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "basetool/main_window.h"
#include "basetool/tool_program.h"
#include "basetool/tool_text.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_box.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/testing.h"
#include "tests/basetool/tool_test_support.h"

namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using basetool::ExportDlg;
using basetool::ToolText;

class ExportDlgTest : public tooltest::ToolTest
{
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        tooltest::WriteCoreBase({"R50.SYSOP", "RU.TEST"}, 2);
        m_program.Guard().Open(Base(), false);
        ASSERT_EQ(m_program.Wwd().LoadFromFile(BasePath("areas.wwd")), 0);
    }
    static bool Shows(ui::Dialog& d, const std::string& utf8)
    {
        ui::ListBox list(d, ExportDlg::kProtocol);
        for (int i = 0; i < list.Count(); ++i)
            if (list.Text(i).find(ToolText(utf8)) != std::string::npos)
                return true;
        return false;
    }

    basetool::ToolProgram m_program{{}, Paths(), basetool::ToolWindows{}};
    std::vector<bool> m_selected{false, false, true, false};
};

TEST_F(ExportDlgTest, ARunMakesTheMissingFolderExportsTheSelectedAreaAndTheOptionsStay)
{
    const std::string folder = m_dir / "out/sub";
    m_program.Settings().path2export = folder;
    basetool::ExportSession session;
    ExportDlg dlg(m_program, session, m_selected);
    ui::testing::ExpectDialog(ExportDlg::kDialogKey, [&](ui::Dialog& d) {
        EXPECT_EQ(d.Text(ExportDlg::kFolder), folder + "/");
        EXPECT_TRUE(Shows(d, "Будет обработана область R50.SYSOP"));
        EXPECT_EQ(d.Text(ExportDlg::kStatus), ToolText("Выделено 1 областей"));
        // The ZVMF page at first; the text page shows its own options alone.
        EXPECT_TRUE(d.IsVisible(ExportDlg::kAppend));
        EXPECT_FALSE(d.IsVisible(ExportDlg::kDos));
        d.SelectItem(ExportDlg::kPages, ExportDlg::kTextPage);
        EXPECT_TRUE(d.IsVisible(ExportDlg::kDos));
        EXPECT_FALSE(d.IsVisible(ExportDlg::kAppend));
        d.Click(ExportDlg::kDos);
        // Cancel at the folder question: nothing is made.
        ui::testing::QueueBoxAnswer(ui::kIdCancel);
        d.Click(ExportDlg::kStart);
        EXPECT_FALSE(fs::exists(folder));
        ui::testing::QueueBoxAnswer(ui::kIdOk);
        d.Click(ExportDlg::kStart);
        EXPECT_TRUE(Shows(d, "Экспорт в файл "));
        EXPECT_TRUE(Shows(d, "Базы писем успешно экспортированы"));
        EXPECT_EQ(d.Text(ExportDlg::kStart), ToolText("&Начать"));
        EXPECT_TRUE(d.IsEnabled(ExportDlg::kExit));
        d.Click(ExportDlg::kExit);
    });
    EXPECT_EQ(dlg.DoModal(), ui::kIdCancel);
    EXPECT_EQ(tooltest::ShownBoxes(), (std::vector<std::string>{"ExportCreateFolder", "ExportCreateFolder"}));
    EXPECT_TRUE(fs::exists(folder + "/R50.SYSOP.txt"));
    EXPECT_FALSE(fs::exists(folder + "/RU.TEST.txt"));
    EXPECT_EQ(m_program.Settings().path2export, folder + "/");
    EXPECT_EQ(session.options.format, basetool::ExportFormat::Text);
    EXPECT_EQ(session.options.code_page, basetool::ExportCodePage::Dos);

    ExportDlg again(m_program, session, m_selected);
    ui::testing::ExpectDialog(ExportDlg::kDialogKey, [&](ui::Dialog& d) {
        EXPECT_EQ(ui::TabControl(d, ExportDlg::kPages).CurSel(), ExportDlg::kTextPage);
        EXPECT_TRUE(d.IsVisible(ExportDlg::kDos));
        EXPECT_EQ(d.GetCheck(ExportDlg::kDos), 1);
        EXPECT_TRUE(Shows(d, "Базы писем успешно экспортированы"));
        // A double click on the protocol clears it unless answered No.
        ui::testing::QueueBoxAnswer(ui::kIdNo);
        d.SendNotify(ExportDlg::kProtocol, ui::Notify::DoubleClicked);
        EXPECT_GT(ui::ListBox(d, ExportDlg::kProtocol).Count(), 0);
        ui::testing::QueueBoxAnswer(ui::kIdYes);
        d.SendNotify(ExportDlg::kProtocol, ui::Notify::DoubleClicked);
        EXPECT_EQ(ui::ListBox(d, ExportDlg::kProtocol).Count(), 0);
        d.Click(ExportDlg::kExit);
    });
    EXPECT_EQ(again.DoModal(), ui::kIdCancel);
    EXPECT_TRUE(session.protocol.Lines().empty());
}

// Stop pressed while the first area's mails are packed: Return does not end the window meanwhile, the question comes
// before the next area, and Yes leaves that area unexported.
TEST_F(ExportDlgTest, StopWhileTheRunGoesAsksBeforeTheNextAreaAndReturnDoesNotCloseTheWindow)
{
    const std::string folder = m_dir / "stop";
    fs::create_directories(folder);
    m_program.Settings().path2export = folder;
    basetool::ExportSession session;
    ExportDlg dlg(m_program, session, {false, false, true, true});
    int pumps = 0;
    ui::testing::DuringWork(ExportDlg::kDialogKey, [&](ui::Dialog& d) {
        if (++pumps < 2)  // the first comes before the first area
            return false;
        EXPECT_EQ(d.Text(ExportDlg::kStart), ToolText("Прервать"));
        EXPECT_FALSE(d.IsEnabled(ExportDlg::kExit));
        d.Click(ui::kIdOk);
        d.Click(ExportDlg::kStart);
        return true;
    });
    ui::testing::ExpectDialog(ExportDlg::kDialogKey, [&](ui::Dialog& d) {
        ui::testing::QueueBoxAnswer(ui::kIdYes);
        d.Click(ExportDlg::kStart);
        EXPECT_EQ(pumps, 2);
        EXPECT_EQ(d.Text(ExportDlg::kStart), ToolText("&Начать"));
        d.Click(ExportDlg::kExit);
    });
    EXPECT_EQ(dlg.DoModal(), ui::kIdCancel);
    EXPECT_EQ(tooltest::ShownBoxes(), (std::vector<std::string>{"ExportStop"}));
    EXPECT_TRUE(fs::exists(folder + "/R50.SYSOP.ZVMF"));
    EXPECT_FALSE(fs::exists(folder + "/RU.TEST.ZVMF"));
}

TEST_F(ExportDlgTest, TheMainWindowsCommandOpensTheWindowOnItsSelection)
{
    basetool::ToolMainWindow window(m_program);
    bool opened = false;
    ui::testing::ExpectDialog(basetool::ToolMainWindow::kDialogKey, [&](ui::Dialog& d) {
        d.SelectItem(basetool::ToolMainWindow::kAreaList, 3);
        ui::testing::ExpectDialog(ExportDlg::kDialogKey, [&](ui::Dialog& e) {
            opened = true;
            EXPECT_TRUE(Shows(e, "Будет обработана область RU.TEST"));
            e.Click(ExportDlg::kExit);
        });
        d.SendCommand(basetool::ToolMainWindow::CommandId(basetool::MainCommand::Export));
        d.SendCommand(basetool::ToolMainWindow::CommandId(basetool::MainCommand::Exit));
    });
    (void)window.DoModal();
    EXPECT_TRUE(opened);
}

}  // namespace
