// The nodelist and purge status windows without a screen: their log lines, Start and Check against the job
// threads, the purge counters, the purge options and hiding.
#include <gtest/gtest.h>

#include "core/lang/ui_language.h"
#include "core/msgbase/area_purge.h"
#include "core/settings/profile_settings.h"
#include "mailproc/jobs/job_threads_service.h"
#include "mailproc/jobs/purge_status_service.h"
#include "mailproc/status/nodelist_status_dlg.h"
#include "mailproc/status/nodelist_status_window.h"
#include "mailproc/status/purge_status_dlg.h"
#include "mailproc/status/purge_status_window.h"
#include "platform/ui/list_box.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/range_controls.h"
#include "platform/ui/testing.h"
#include "tests/mailproc/nodelist/nodelist_fixture.h"

namespace mailproc {
namespace {

namespace ui = platform::ui;

// Job threads that only count: the compile is claimed by a start or a check and runs until the test ends it.
class CountingJobs final : public JobThreadsService
{
public:
    int compiles = 0, purges = 0;
    bool compiling = false;
    void BindJobMutex(platform::win::JobMutex*) override {}
    void BindHost(std::shared_ptr<JobHost>) override {}
    void StartTosser() override {}
    bool TosserRunning() override { return false; }
    void StartPurger() override { ++purges; }
    void StartAreaPurge(int) override {}
    bool PurgerRunning() override { return false; }
    bool StartNodelistCompiler() override
    {
        if (!ClaimJob(Job::NodelistCompiler))
            return false;
        ++compiles;
        return true;
    }
    bool NodelistCompilerRunning() override { return compiling; }
    bool StartScript(const std::string&) override { return false; }
    bool ScriptRunning() override { return false; }
    void StartMailer() override {}
    bool MailerBusy() override { return false; }
    bool ClaimJob(Job job) override
    {
        if (job != Job::NodelistCompiler || compiling)
            return false;
        compiling = true;
        return true;
    }
    void ReleaseJob(Job job) override
    {
        if (job == Job::NodelistCompiler)
            compiling = false;
    }
    void ShowJobBusy(Job, bool) override {}
};

class JobStatusWindows : public nltest::NodelistTest
{
protected:
    void SetUp() override
    {
        NodelistTest::SetUp();
        SetJobThreadsService(&m_jobs);
    }
    void TearDown() override
    {
        SetJobThreadsService(nullptr);
        core::SetUiLanguage(core::kLangEnglish);
        NodelistTest::TearDown();
    }
    static ui::KeyEvent Ctrl(int key)
    {
        ui::KeyEvent event;
        event.key = key;
        event.mods = ui::mod::Ctrl;
        return event;
    }
    CountingJobs m_jobs;
};

TEST_F(JobStatusWindows, NodelistLinesShowTheFirstLineBehindTheTime)
{
    CNodelistStatusDlg d;
    ASSERT_TRUE(d.Create());
    d.AddLine("Compiling NODELIST.123\nsecond line");
    d.AddLine("");
    for (int i = 0; i < 20; ++i)
        d.AddLine("line " + std::to_string(i));
    ui::ListBox list(d, CNodelistStatusDlg::kLogList);
    ASSERT_EQ(list.Count(), 22);
    // "HH:MM:SS", two blanks, the text.
    EXPECT_EQ(list.Text(0).size(), 8 + 2 + 22u);
    EXPECT_EQ(list.Text(0).substr(8), "  Compiling NODELIST.123");
    EXPECT_EQ(list.Text(1).substr(8), "   ");
    EXPECT_EQ(list.TopIndex(), 20);  // the last two lines in view
    d.Click(CNodelistStatusDlg::kClear);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(JobStatusWindows, StartTwiceStartsOneCompileAndCheckWaitsForIt)
{
    CNodelistStatusDlg d;
    int checks = 0;
    d.check_nodelists = [&] {
        ++checks;
        EXPECT_FALSE(d.IsEnabled(CNodelistStatusDlg::kStart));
        EXPECT_TRUE(d.CheckRunning());
        // Start while the check runs (the button is disabled meanwhile; the command may still come).
        d.OnStart();
        EXPECT_TRUE(Shown("E_NLCCIR"));
        return 1;
    };
    ASSERT_TRUE(d.Create());
    const int beeps = ui::testing::BeepCount();
    d.Click(CNodelistStatusDlg::kStart);
    d.Click(CNodelistStatusDlg::kStart);
    EXPECT_EQ(m_jobs.compiles, 1);
    EXPECT_EQ(ui::testing::BeepCount(), beeps + 1);
    EXPECT_EQ(BoxCount(), 0u);

    d.Click(CNodelistStatusDlg::kCheck);  // the compile runs
    EXPECT_TRUE(Shown("E_NLCTR"));
    EXPECT_EQ(checks, 0);

    m_jobs.ReleaseJob(Job::NodelistCompiler);  // the compile ends
    ui::testing::ClearBoxLog();
    d.Click(CNodelistStatusDlg::kCheck);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(m_jobs.compiles, 1);
    EXPECT_FALSE(d.CheckRunning());
    EXPECT_TRUE(d.IsEnabled(CNodelistStatusDlg::kStart));
    EXPECT_FALSE(m_jobs.compiling);  // the check let its claim go
}

TEST_F(JobStatusWindows, CheckRunsTheCrcCheckOfEveryList)
{
    testsupport::WriteFileText(InNodelist("NODELIST.123"),
                               nltest::NodelistText(123, {"Zone,2,Zone_Two,Europe,Zone_Coordinator,7-1-1,33600,CM"}));
    WriteConfig({"Fido zone 2\tNODELIST\tNODEDIFF\t2\t0"});
    CNodelistStatusDlg d;
    ASSERT_TRUE(d.Create());
    d.Click(CNodelistStatusDlg::kCheck);
    EXPECT_EQ(Log().front(), "Checking Fido zone 2");
    EXPECT_TRUE(Logged("CRC16 check successfull"));
    EXPECT_TRUE(d.IsEnabled(CNodelistStatusDlg::kStart));
    EXPECT_FALSE(m_jobs.compiling);
}

TEST_F(JobStatusWindows, HidingWithTheKeysAndButtons)
{
    std::vector<bool> shown;
    CNodelistStatusDlg nodelist;
    nodelist.visibility_changed = [&](bool on) { shown.push_back(on); };
    ASSERT_TRUE(nodelist.Create());
    nodelist.ShowStatusWindow(true);
    EXPECT_TRUE(nodelist.KeyDown(Ctrl('4')));
    EXPECT_FALSE(nodelist.IsWindowVisible());
    nodelist.ShowStatusWindow(true);
    nodelist.Click(CNodelistStatusDlg::kHide);
    EXPECT_FALSE(nodelist.IsWindowVisible());
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));

    shown.clear();
    CPurgeStatusDlg purge;
    purge.visibility_changed = [&](bool on) { shown.push_back(on); };
    ASSERT_TRUE(purge.Create());
    purge.ShowStatusWindow(true);
    EXPECT_FALSE(purge.HiddenByUser());
    EXPECT_TRUE(purge.KeyDown(Ctrl('3')));
    EXPECT_FALSE(purge.IsWindowVisible());
    EXPECT_TRUE(purge.HiddenByUser());
    purge.ShowStatusWindow(true);
    EXPECT_TRUE(purge.IsWindowVisible());
    EXPECT_FALSE(purge.HiddenByUser());
    purge.Click(ui::kIdCancel);  // Escape and the close box hide it too
    EXPECT_FALSE(purge.IsWindowVisible());
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
}

TEST_F(JobStatusWindows, TheMainMenuEntriesFollowTheWindows)
{
    static const ui::DialogTemplate owner_template{1, "Main", "IDD_TEST_OWNER", {0, 0, 200, 100}, {}};
    ui::Dialog owner(owner_template);
    ASSERT_TRUE(owner.Create());
    owner.SetMenu({1, {{0, "Windows", 0, {{32976, "Purge", 0, {}}, {32980, "Nodelist", 0, {}}}}}});
    PurgeStatusWindow purge;
    NodelistStatusWindow nodelist;
    purge.Create(&owner);
    nodelist.Create(&owner);
    const auto checked = [&](int id) { return owner.MenuBar()->IsChecked(id); };
    purge.ToggleWindow();
    EXPECT_TRUE(checked(32976));
    nodelist.ToggleWindow();
    EXPECT_TRUE(checked(32980));
    EXPECT_TRUE(purge.Window()->KeyDown(Ctrl('3')));
    EXPECT_FALSE(checked(32976));
    EXPECT_TRUE(checked(32980));
    purge.ToggleWindow();
    EXPECT_TRUE(checked(32976));
    nodelist.ToggleWindow();
    EXPECT_FALSE(checked(32980));
    // The status channel's lines reach the windows.
    nodelist.AddLine("Compiling");
    EXPECT_EQ(ui::ListBox(*nodelist.Window(), CNodelistStatusDlg::kLogList).Count(), 1);
}

TEST_F(JobStatusWindows, ResizingGrowsTheLogAndMovesTheControlsBelowIt)
{
    CPurgeStatusDlg d;
    ASSERT_TRUE(d.Create());
    d.Localize();  // as the main window does after creating it; takes the first places of the controls
    const ui::Rect log = d.ControlRect(CPurgeStatusDlg::kLogList);
    const ui::Rect start = d.ControlRect(CPurgeStatusDlg::kStart);
    const ui::Rect help = d.ControlRect(CPurgeStatusDlg::kHelp);
    ui::Rect window = d.WindowRect();
    window.right += 100;
    window.bottom += 60;
    d.MoveWindow(window);
    EXPECT_EQ(d.ControlRect(CPurgeStatusDlg::kLogList).Width(), log.Width() + 100);
    EXPECT_EQ(d.ControlRect(CPurgeStatusDlg::kLogList).Height(), log.Height() + 60);
    EXPECT_EQ(d.ControlRect(CPurgeStatusDlg::kStart).left, start.left);
    EXPECT_EQ(d.ControlRect(CPurgeStatusDlg::kStart).top, start.top + 60);
    EXPECT_EQ(d.ControlRect(CPurgeStatusDlg::kHelp).left, help.left + 100);
    EXPECT_EQ(d.ControlRect(CPurgeStatusDlg::kHelp).Width(), help.Width());
}

TEST_F(JobStatusWindows, PurgeCountersStartOptionsAndClear)
{
    WriteProfile("Purger", "DeleteSeenBy", "1");
    CPurgeStatusDlg d;
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(d.GetCheck(CPurgeStatusDlg::kDeleteSeenBy), 1);
    EXPECT_EQ(d.GetCheck(CPurgeStatusDlg::kNotProcAsaved), 0);
    d.Click(CPurgeStatusDlg::kNotProcAsaved);
    d.Click(CPurgeStatusDlg::kDeleteSeenBy);
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Purger, "NotProcAsaved", 0), 1);
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Purger, "DeleteSeenBy", 1), 0);

    d.Click(CPurgeStatusDlg::kStart);
    EXPECT_EQ(m_jobs.purges, 1);

    core::PurgeTotals& totals = core::DbPurgeTotals();
    totals.mails_examined = 1200;
    totals.mails_dropped = 300;
    totals.bytes_before = 5000000000LL;
    totals.bytes_dropped = 1000;
    SetPurgeProgress({3, 12});
    d.RefreshStatus();
    EXPECT_EQ(d.Text(CPurgeStatusDlg::kAreas), "3 of 12");
    EXPECT_EQ(d.Text(CPurgeStatusDlg::kMailsTotal), "1200");
    EXPECT_EQ(d.Text(CPurgeStatusDlg::kMailsRemoved), "300");
    EXPECT_EQ(d.Text(CPurgeStatusDlg::kBytesTotal), "5000000000");
    EXPECT_EQ(d.Text(CPurgeStatusDlg::kBytesSaved), "1000");
    ui::ProgressBar bar(d, CPurgeStatusDlg::kProgress);
    EXPECT_EQ(bar.Pos(), 3);
    d.AddLine("Purging NETMAIL\nrest");
    ui::ListBox list(d, CPurgeStatusDlg::kLogList);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Text(0).substr(8), "  Purging NETMAIL");

    d.Click(CPurgeStatusDlg::kClear);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(d.Text(CPurgeStatusDlg::kAreas), "");
    EXPECT_EQ(d.Text(CPurgeStatusDlg::kMailsTotal), "");
    EXPECT_EQ(bar.Pos(), 0);

    core::SetUiLanguage(core::kLangRussian);
    EXPECT_EQ(FormatPurgeAreas(4, 12), core::AnsiText("4 из 12"));
    totals.Reset();
    SetPurgeProgress({});
}

}  // namespace
}  // namespace mailproc
