// The exit path on its own: the closing flag after the questions, the places it saves, and the exit countdown
// that a script asks for.
#include "reader/mainwnd/exit_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/msgbase/area_database.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/win/sync.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "reader/mainwnd/main_window_services.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/reader/mainwnd/fake_services.h"

namespace {

namespace ui = platform::ui;
using namespace mainwnd_test;

class ExitPathTest : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        reader::MainWindowServices services;
        services.jobs = &m_jobs;
        services.tosser_window = &m_tosser;
        services.purge_window = &m_purge;
        services.nodelist_window = &m_nodelist;
        m_services = reader::ResolveServices(services);
    }
    void TearDown() override
    {
        ui::testing::Reset();
        fixture::MsgBaseTest::TearDown();
    }

    Log m_log;
    FakeJobs m_jobs{m_log};
    FakeStatusWindow m_tosser{m_log, "tosser"};
    FakeStatusWindow m_purge{m_log, "purge"};
    FakeStatusWindow m_nodelist{m_log, "nodelist"};
    reader::MainWindowServices m_services;
    ui::Dialog m_window{reader::CMainReaderDlg::Template()};
    platform::win::JobMutex m_job_mutex;
    reader::ExitPath m_exit{m_window, m_services, m_job_mutex};
};

TEST_F(ExitPathTest, AConfirmedExitSavesThePlacesAndADeclinedCloseClearsTheFlag)
{
    m_jobs.tosser = true;
    ui::testing::QueueBoxAnswer(ui::kIdNo);
    EXPECT_FALSE(m_exit.ConfirmExit());
    EXPECT_FALSE(m_exit.Closing());
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Dialogs, "IDD_MAIN_WINDOW", ""), "");
    EXPECT_TRUE(m_log.calls.empty());

    ui::testing::QueueBoxAnswer(ui::kIdYes);
    EXPECT_TRUE(m_exit.ConfirmExit());
    EXPECT_TRUE(m_exit.Closing());
    EXPECT_NE(core::ProfileGetString(core::ProfileSection::Dialogs, "IDD_MAIN_WINDOW", ""), "");
    EXPECT_EQ(m_log.calls,
              (std::vector<std::string>{"nodelist.SaveWindowPos", "tosser.SaveWindowPos", "purge.SaveWindowPos"}));

    // The close box after all: declined, the flag is cleared again, so Escape cannot end the window.
    ui::testing::QueueBoxAnswer(ui::kIdNo);
    EXPECT_FALSE(m_exit.ConfirmClose());
    EXPECT_FALSE(m_exit.Closing());
    EXPECT_EQ(ui::testing::BoxLog().size(), 3u);
}

TEST_F(ExitPathTest, TheExitCountdownEndsAtItsTenthCount)
{
    for (int tick = 0; tick < 20; ++tick)
        EXPECT_FALSE(m_exit.CountdownDue());  // nothing asked for
    m_exit.RequestScriptExit();               // the first count
    for (int tick = 2; tick < 10; ++tick)
        EXPECT_FALSE(m_exit.CountdownDue()) << tick;
    EXPECT_TRUE(m_exit.CountdownDue());
    EXPECT_FALSE(m_exit.CountdownDue());  // it ended
    // Asked again midway: it starts over.
    m_exit.RequestScriptExit();
    for (int tick = 0; tick < 5; ++tick)
        EXPECT_FALSE(m_exit.CountdownDue());
    m_exit.RequestScriptExit();
    for (int tick = 2; tick < 10; ++tick)
        EXPECT_FALSE(m_exit.CountdownDue()) << tick;
    EXPECT_TRUE(m_exit.CountdownDue());
}

}  // namespace

namespace {

// A long-lived window with work of its own on the message base (the extended search).
struct BaseWorkProbe final : reader::ReaderWindow
{
    explicit BaseWorkProbe(Log& log) : m_log(log) {}
    void Create(ui::Dialog*) override {}
    void SaveWindowPos() override {}
    void Localize() override {}
    void StopWork() override
    {
        int count = 0;
        m_log.Add(core::DbGetAreaCount(count) == core::AREADB_OK && count > 0 ? "search.StopWork with the base"
                                                                              : "search.StopWork");
    }
    Log& m_log;
};

TEST_F(ExitPathTest, AWindowsWorkOnTheBaseIsStoppedBeforeTheBaseCloses)
{
    fixture::WriteAreaList(Base(), fixture::WithFixedAreas());
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    BaseWorkProbe search(m_log);
    m_services.extended_search_window = &search;
    // The remote receiver stops after the base has closed.
    m_services.stop_remote_receiver = [this] { m_log.Add("remote.Stop"); };
    m_exit.CleanUp(100, {});
    EXPECT_EQ(m_log.calls, (std::vector<std::string>{"search.StopWork with the base", "remote.Stop"}));
}

}  // namespace
