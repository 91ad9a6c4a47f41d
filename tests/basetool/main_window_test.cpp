#include "basetool/main_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "basetool/base_backup.h"
#include "basetool/tool_boxes.h"
#include "basetool/tool_program.h"
#include "basetool/tool_routines.h"
#include "basetool/tool_text.h"
#include "basetool/tool_time.h"
#include "basetool/wwd.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_box.h"
#include "platform/ui/testing.h"
#include "platform/win/help.h"
#include "platform/win/path_names.h"
#include "tests/basetool/tool_test_support.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace pw = platform::win;
using basetool::BackupArchiveName;
using basetool::MainCommand;
using basetool::Today;
using basetool::ToolMainWindow;
using basetool::ToolText;
using W = ToolMainWindow;

class MainWindowTest : public tooltest::ToolTest
{
protected:
    void Load()
    {
        m_program.Guard().Open(Base(), false);
        ASSERT_EQ(m_program.Wwd().LoadFromFile(BasePath("areas.wwd")), 0);
        m_program.SetCurrentListPath(m_program.Wwd().GetFileName());
    }
    // Runs the window with the script, then closes it.
    void Show(const std::function<void(ToolMainWindow&)>& script)
    {
        ToolMainWindow window(m_program);
        ui::testing::ExpectDialog(W::kDialogKey, [&](ui::Dialog& d) {
            script(static_cast<ToolMainWindow&>(d));
            d.SendCommand(W::CommandId(MainCommand::Exit));
        });
        EXPECT_EQ(window.DoModal(), ui::kIdCancel);
        EXPECT_TRUE(ui::testing::Failures().empty());
    }
    static std::vector<std::string> Lines(ui::Dialog& d)
    {
        ui::ListBox list(d, W::kAreaList);
        std::vector<std::string> lines;
        for (int i = 0; i < list.Count(); ++i)
            lines.push_back(list.Text(i));
        return lines;
    }
    static void Run(ui::Dialog& d, MainCommand c) { d.SendCommand(W::CommandId(c)); }

    // No windows but the header editor, whose openings are recorded.
    basetool::ToolWindows Windows()
    {
        basetool::ToolWindows w;
        w.header_editor = [this](basetool::ToolProgram&, const std::string& file) { m_editors.push_back(file); };
        return w;
    }

    std::vector<std::string> m_editors;
    basetool::ToolProgram m_program{{}, Paths(), Windows()};
};

TEST_F(MainWindowTest, TheEditorShowsAndStoresTheSelectedRecordWithItsDateToTheSecond)
{
    tooltest::WriteCoreBase({"R50.SYSOP", "RU.TEST"}, 1);
    Load();
    Show([&](ToolMainWindow& w) {
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"NETMAIL", "LOCALMAIL", "R50.SYSOP", "RU.TEST"}));
        EXPECT_EQ(w.Text(W::kPanel0), ToolText("4 областей"));
        w.SelectItem(W::kAreaList, 2);
        EXPECT_EQ(w.Text(W::kEchoTag), "R50.SYSOP");
        EXPECT_EQ(w.Text(W::kIndex), "2");
        EXPECT_EQ(w.Text(W::kFileName), "00000002");
        // Enter in the list and a double click ask for the header editor of the area.
        EXPECT_TRUE(w.PreTranslateKey({ui::key::Return, 0, W::kAreaList, true}));
        w.SendNotify(W::kAreaList, ui::Notify::DoubleClicked);
        EXPECT_EQ(m_editors, (std::vector<std::string>(2, m_program.Wwd().GetDirectory() + "00000002.hdr")));
        w.SetText(W::kDescription, "Sysops");
        w.SetText(W::kCreated, "07.03.2026 10:11:12");
        w.SetText(W::kMaxMessages, "500");
        w.SetCheck(W::kCheckMax, 1);
        Run(w, MainCommand::Store);
        EXPECT_EQ(w.Text(W::kCreated), "07.03.2026 10:11:12");
        // A field that does not read stops the store with its box.
        w.SetText(W::kMaxMessages, "many");
        Run(w, MainCommand::Store);
        w.SetText(W::kMaxMessages, "7");
        w.SetText(W::kFileName, "../00000002");
        Run(w, MainCommand::Store);
        EXPECT_EQ(tooltest::ShownBoxes(), (std::vector<std::string>{"NotAnInteger", "BadBaseName"}));
    });
    basetool::TWWD& wwd = m_program.Wwd();
    wwd.SelectRecord(2);
    EXPECT_EQ(wwd.GetDescription(), "Sysops");
    EXPECT_EQ(wwd.GetMaxMsg(), 500);
    EXPECT_TRUE(wwd.GetCheckMax());
    EXPECT_EQ(wwd.GetCreationTime(), basetool::DateTimeToUnix(basetool::EncodeDateTime(2026, 3, 7, 10, 11, 12)));
}

TEST_F(MainWindowTest, ListCommandsDeleteInsertAndTruncate)
{
    tooltest::WriteCoreBase({"R50.SYSOP", "RU.TEST"}, 1);
    Load();
    Show([&](ToolMainWindow& w) {
        // Deleting the last line selects the one before it; the files stay with No.
        w.SelectItem(W::kAreaList, 3);
        ui::testing::QueueBoxAnswer(ui::kIdYes);
        ui::testing::QueueBoxAnswer(ui::kIdNo);
        Run(w, MainCommand::Delete);
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"NETMAIL", "LOCALMAIL", "R50.SYSOP"}));
        EXPECT_EQ(ui::ListBox(w, W::kAreaList).CurSel(), 2);
        EXPECT_EQ(w.Text(W::kEchoTag), "R50.SYSOP");
        // NETMAIL is in its place already.
        ui::testing::QueueBoxAnswer(ui::kIdYes);
        Run(w, MainCommand::InsertNetmail);
        // The truncate asks its own question and cuts the list after the selected line.
        w.SelectItem(W::kAreaList, 0);
        ui::testing::QueueBoxAnswer(ui::kIdYes);
        Run(w, MainCommand::Truncate);
        EXPECT_EQ(Lines(w), std::vector<std::string>{"NETMAIL"});
        // A list of one record gets LOCALMAIL behind it.
        ui::testing::QueueBoxAnswer(ui::kIdYes);
        Run(w, MainCommand::InsertLocalmail);
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"NETMAIL", "LOCALMAIL"}));
    });
    EXPECT_EQ(tooltest::ShownBoxes(), (std::vector<std::string>{"DeleteArea", "DeleteAreaFiles", "InsertNetmail",
                                                                "NetmailAlready", "TruncateAreas", "InsertLocalmail"}));
    m_program.Wwd().SelectRecord(1);
    EXPECT_EQ(m_program.Wwd().GetBaseName(), "00000001");
    EXPECT_TRUE(Exists("00000003.mes"));
    EXPECT_FALSE(m_program.Wwd().Saved());
}

TEST_F(MainWindowTest, EraseKeepsBackupsAndStopsAtAnExistingOne)
{
    tooltest::WriteCoreBase({"R50.SYSOP"}, 2);
    Load();
    testsupport::WriteFileText(BasePath("00000002.mes.bak"), "older");
    const auto mes = Bytes("00000002.mes"), hdr = Bytes("00000002.hdr");
    Show([&](ToolMainWindow& w) {
        w.SelectItem(W::kAreaList, 2);
        ui::testing::QueueBoxAnswer(ui::kIdYes);
        Run(w, MainCommand::Erase);
        EXPECT_EQ(Bytes("00000002.mes"), mes);
        EXPECT_EQ(Bytes("00000002.hdr"), hdr);
        fs::remove(BasePath("00000002.mes.bak"));
        ui::testing::QueueBoxAnswer(ui::kIdYes);
        Run(w, MainCommand::Erase);
        EXPECT_EQ(Bytes("00000002.mes.bak"), mes);
        EXPECT_EQ(Bytes("00000002.hdr.bak"), hdr);
        EXPECT_TRUE(Bytes("00000002.mes").empty() && Bytes("00000002.hdr").empty());
        // No: the old files go.
        w.SelectItem(W::kAreaList, 1);
        ui::testing::QueueBoxAnswer(ui::kIdNo);
        Run(w, MainCommand::Erase);
        EXPECT_TRUE(Bytes("00000001.mes").empty());
        EXPECT_FALSE(Exists("00000001.mes.bak"));
        EXPECT_EQ(w.Text(W::kMessages), "0");
    });
    EXPECT_EQ(tooltest::ShownBoxes(),
              (std::vector<std::string>{"EraseArea", "EraseRenameFailed", "EraseArea", "EraseArea"}));
}

TEST_F(MainWindowTest, StatisticsTellTheSizesAndCounts)
{
    tooltest::WriteCoreBase({"R50.SYSOP"}, 2);
    Load();
    basetool::TWWD& wwd = m_program.Wwd();
    wwd.SelectRecord(2);
    const basetool::AreaStatistics s = basetool::AreaStatisticsOf(wwd);
    EXPECT_EQ(s.title, "VESK Tool version " + basetool::GetExeVersion() + ToolText("  Статистика области R50.SYSOP"));
    const std::string mes = std::to_string(fs::file_size(BasePath("00000002.mes")));
    EXPECT_EQ(s.text, ToolText("Название области в файле описания областей R50.SYSOP\r"
                               "Название области в файле базы писем R50.SYSOP\r"
                               "Количество непрочитанных писем 1\r"
                               "Размер файла базы писем ") +
                          mes +
                          ToolText(" байт \rРазмер файла заголовков 476 байт \r"
                                   "Количество писем (areas.wwd) 2\rКоличество писем (фактически) 2\r"));
}

TEST_F(MainWindowTest, BackupAndRestoreCommandsAskFirstAndShowDone)
{
    tooltest::WriteCoreBase({"R50.SYSOP"}, 1);
    Load();
    const std::string zip = pw::SystemPath(BackupArchiveName(Base(), Today()));
    Show([&](ToolMainWindow& w) {
        ui::testing::QueueBoxAnswer(ui::kIdNo);
        Run(w, MainCommand::Backup);
        EXPECT_FALSE(fs::exists(zip));
        ui::testing::QueueBoxAnswer(ui::kIdYes);
        Run(w, MainCommand::Backup);
        EXPECT_TRUE(fs::exists(zip));
        EXPECT_EQ(w.Text(W::kPanel0), ToolText("Готово"));
        // The restore of that archive replaces the base's files after one question and fills the list again.
        testsupport::WriteFileText(BasePath("00000002.mes"), "changed");
        ui::testing::QueueFileAnswer(BackupArchiveName(Base(), Today()));
        ui::testing::QueueBoxAnswer(ui::kIdYes);
        Run(w, MainCommand::Restore);
        EXPECT_NE(testsupport::ReadFileText(BasePath("00000002.mes")), "changed");
        EXPECT_EQ(Lines(w).size(), 3u);
        EXPECT_EQ(w.Text(W::kPanel0), ToolText("Готово"));
    });
    EXPECT_EQ(tooltest::ShownBoxes(), (std::vector<std::string>{"BackupQuestion", "BackupQuestion", "RestoreReplace"}));
}

TEST_F(MainWindowTest, AnEmptyListLeavesOnlyTheCommandsThatNeedNone)
{
    Show([&](ToolMainWindow& w) {
        EXPECT_FALSE(w.IsEnabled(W::kEchoTag));
        EXPECT_FALSE(w.MenuBar()->IsEnabled(W::CommandId(MainCommand::Check)));
        EXPECT_TRUE(w.MenuBar()->IsEnabled(W::CommandId(MainCommand::Open)));
        // A refused list leaves the window as it was.
        testsupport::WriteFileText(BasePath("bad.wwd"), "short");
        ui::testing::QueueFileAnswer(BasePath("bad.wwd"));
        Run(w, MainCommand::Open);
        EXPECT_TRUE(m_program.CurrentListPath().empty());
        EXPECT_TRUE(Lines(w).empty());
    });
    tooltest::WriteCoreBase({"R50.SYSOP"}, 1);
    Show([&](ToolMainWindow& w) {
        ui::testing::QueueFileAnswer(BasePath("areas.wwd"));
        Run(w, MainCommand::Open);
        EXPECT_EQ(Lines(w).size(), 3u);
        EXPECT_TRUE(w.IsEnabled(W::kEchoTag));
        EXPECT_TRUE(w.MenuBar()->IsEnabled(W::CommandId(MainCommand::Check)));
    });
    EXPECT_EQ(m_program.CurrentListPath(), BasePath("areas.wwd"));
    EXPECT_TRUE(m_program.Guard().Holds());
}

TEST_F(MainWindowTest, SubscriberListIsWrittenAndShownAndHeadersAreRebuilt)
{
    tooltest::WriteCoreBase({"R50.SYSOP", "RU.TEST"}, 2);
    Load();
    std::vector<std::string> viewed;
    platform::win::SetDesktopViewerHook([&](const std::string& path) { viewed.push_back(path); });
    const std::string list = BasePath("subscribers.txt");
    Show([&](ToolMainWindow& w) {
        w.SelectItem(W::kAreaList, 2);
        ui::testing::QueueFileAnswer(list);
        Run(w, MainCommand::SubscriberList);
        // RU.TEST's header file is missing: made unasked; R50.SYSOP's is replaced after the question.
        fs::remove(BasePath("00000003.hdr"));
        ui::ListBox(w, W::kAreaList).SetSel(3, true);
        ui::testing::QueueBoxAnswer(ui::kIdYes);
        Run(w, MainCommand::RebuildHeaders);
    });
    platform::win::SetDesktopViewerHook({});
    EXPECT_EQ(testsupport::ReadFileText(list), "Petrov,Ivan \t\t\t\t\t\t0:0/0\r\n");
    EXPECT_EQ(viewed, std::vector<std::string>{list});
    EXPECT_EQ(tooltest::ShownBoxes(), (std::vector<std::string>{"SubscribersDone", "RebuildAsk", "RebuildDone"}));
    EXPECT_EQ(Bytes("00000003.hdr").size(), 2u * 238u);
}

}  // namespace
