// The main window's command table: handlers by id and notification, the entries of parts not built yet, and the
// status text that tells what a command came to.
#include "reader/mainwnd/main_window_commands.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "core/logs/job_log.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_thread.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "reader/mainwnd/reader_layout.h"
#include "reader/mainwnd/status_line.h"
#include "tests/core/msgbase/base_fixture.h"

namespace {

namespace ui = platform::ui;
namespace ctl = reader::ctl;

class MainWindowCommandsTest : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::SetUiThread();
    }
    std::string Status() const { return m_window.Text(ctl::kStatusText); }

    ui::Dialog m_window{reader::CMainReaderDlg::Template()};
    reader::StatusLine m_status{m_window};
    reader::MainWindowCommands m_commands{m_window, m_status};
};

TEST_F(MainWindowCommandsTest, EachIdAndNotificationReachesItsHandler)
{
    std::vector<std::string> ran;
    m_commands.Add(ctl::kMailerJob, [&] { ran.push_back("left"); });
    m_commands.Add(
        ctl::kMailerJob, [&] { ran.push_back("right"); }, ui::Notify::RightClicked);
    m_commands.Add(ctl::kExit, [&] { ran.push_back("first"); });
    m_commands.Add(ctl::kExit, [&] { ran.push_back("exit"); });  // replaces the first
    m_window.SendNotify(ctl::kMailerJob, ui::Notify::Clicked);
    m_window.SendNotify(ctl::kMailerJob, ui::Notify::RightClicked);
    m_window.SendCommand(ctl::kExit);
    EXPECT_TRUE(m_commands.Run(ctl::kExit));
    EXPECT_FALSE(m_commands.Run(ctl::kSearch));
    EXPECT_EQ(ran, (std::vector<std::string>{"left", "right", "exit", "exit"}));
    EXPECT_EQ(m_commands.Ids(), (std::vector<int>{ctl::kExit, ctl::kMailerJob}));
    EXPECT_EQ(m_commands.Ids(ui::Notify::RightClicked), std::vector<int>{ctl::kMailerJob});
    EXPECT_TRUE(m_commands.Has(ctl::kMailerJob, ui::Notify::RightClicked));
    EXPECT_FALSE(m_commands.Has(ctl::kExit, ui::Notify::RightClicked));
}

TEST_F(MainWindowCommandsTest, APartNotBuiltSaysSoEveryTimeAndIsLoggedOnce)
{
    m_commands.AddNotBuilt(ctl::kAnswer, "Message editor");
    m_commands.AddNotBuilt(ctl::kAnswerOriginal, "Message editor");
    m_commands.Add(ctl::kNextMail, [] {});
    for (const int id : {ctl::kAnswer, ctl::kAnswerOriginal, ctl::kAnswer}) {
        m_window.SendCommand(ctl::kNextMail);
        EXPECT_EQ(Status(), "");
        m_window.SendCommand(id);
        EXPECT_EQ(Status(), "Message editor: not available in this build");
    }
    const std::string log = testsupport::ReadFileText(m_dir / "veskevnt.log");
    const std::string line = "Message editor: not available in this build";
    EXPECT_NE(log.find(line), std::string::npos);
    EXPECT_EQ(log.find(line), log.rfind(line));
}

TEST_F(MainWindowCommandsTest, OnlyWhatAStandInNotesDuringACommandOnThisThreadIsShown)
{
    std::once_flag logged;
    const auto note = [&] { core::NoteNotBuilt(logged, core::kMailerLog, "Outgoing mailer"); };
    note();  // no command runs: the start-up asks stand-ins too
    EXPECT_EQ(Status(), "");
    m_commands.Add(ctl::kMailerJob, [&] {
        std::thread worker(note);  // a job's thread is no answer to the command
        worker.join();
    });
    m_window.SendCommand(ctl::kMailerJob);
    EXPECT_EQ(Status(), "");
    m_commands.Add(ctl::kMailerJob, note);
    m_window.SendCommand(ctl::kMailerJob);
    EXPECT_EQ(Status(), "Outgoing mailer: not available in this build");
    // Work that is no entry of the table (a function key) runs as a command: the text is cleared first.
    EXPECT_EQ(m_commands.RunAsCommand([] { return 42; }), 42);
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(m_commands.RunAsCommand([&] {
        note();
        return true;
    }));
    EXPECT_EQ(Status(), "Outgoing mailer: not available in this build");
}

}  // namespace
