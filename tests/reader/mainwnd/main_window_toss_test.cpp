// The tosser button of the main window with the station's job threads, end to end and without a screen: packets
// written by crashwrite and a bundle made by zip in the inbound, a right click, and then the areas filled, the
// list backed up, the tosser window's lines, and the shown area reloaded on the same mail.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "core/mail/reader_state.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/profile_settings.h"
#include "mailproc/jobs/station_job_threads.h"
#include "mailproc/status/tosser_status_dlg.h"
#include "platform/ui/animation.h"
#include "platform/ui/application.h"
#include "platform/ui/list_box.h"
#include "platform/ui/testing.h"
#include "platform/ui/ui_thread.h"
#include "platform/win/code_page.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/reader/mainwnd/fake_services.h"
#include "tests/support/peer.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace ctl = reader::ctl;
using reader::CMainReaderDlg;
using namespace mainwnd_test;

class MainWindowToss : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        fs::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        core::ProfileWriteString(core::ProfileSection::Common, "FirstName", "Sysop", false);
        core::ProfileWriteString(core::ProfileSection::Common, "SecondName", "Name", false);
        core::ProfileWriteInt(core::ProfileSection::Common, "NoInfoNewArea", 1, false);
        fixture::Area netmail = fixture::MakeArea("NETMAIL", "00000000");
        fixture::WriteAreaList(Base(), {netmail, fixture::MakeArea("LOCALMAIL", "00000001")});
        std::vector<fixture::Mail> mails(3);
        for (std::size_t i = 0; i < mails.size(); ++i) {
            mails[i].from = "Ivan Petrov";
            mails[i].to = "Sysop Name";
            mails[i].subject = "Mail " + std::to_string(i);
            mails[i].date = "07 Dec 26  12:30:45";
            mails[i].status = i == 0 ? static_cast<std::uint32_t>(core::kMailRead) : 0u;
        }
        fixture::WriteMails(Base(), netmail, mails, {"first\r", "second\r", "third\r"});
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);

        mailproc::JobOptions options;
        options.sound = [](const std::string&) {};
        m_jobs = std::make_unique<mailproc::StationJobThreads>(options);
        m_services.mailer = &m_mailer;
        m_services.listener = &m_listener;
        m_services.lines = &m_fake_lines;
        m_services.events = &m_events;
        m_services.scripts = &m_scripts;
        m_services.jobs = m_jobs.get();
        m_services.purge_window = &m_purge;
        m_services.nodelist_window = &m_nodelist;
        m_services.start_remote_receiver = [](core::RemoteCommandSink*) {};
        m_services.stop_remote_receiver = [] {};
        m_services.select_area = [](int) { return false; };
    }
    void TearDown() override
    {
        m_jobs->WaitForJobs();
        EXPECT_TRUE(ui::testing::Failures().empty());
        ui::testing::Reset();
        fixture::MsgBaseTest::TearDown();
    }

    void Crashwrite(const std::vector<std::string>& more)
    {
        std::vector<std::string> argv = {"crashwrite",  "DIR",      m_dir / "pkt",     "FROMNAME",
                                         "Boss Sysop",  "FROMADDR", "2:5020/1",        "PKTTOADDR",
                                         "2:5020/1.42", "TEXT",     m_dir / "body.txt"};
        argv.insert(argv.end(), more.begin(), more.end());
        const auto run = testsupport::RunPeer(argv);
        ASSERT_EQ(run.exit_code, 0) << run.output;
    }
    std::vector<std::string> Packets() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(m_dir / "pkt"))
            names.push_back(e.path().string());
        return names;
    }
    int MailsIn(const std::string& tag) const
    {
        const int index = core::DbFindArea(tag);
        if (index < 0)
            return -1;
        int total = 0, read = 0;
        (void)core::DbCountMails(index, total, read);
        return total;
    }

    Log m_log;
    FakeMailer m_mailer{m_log};
    FakeListener m_listener{m_log};
    FakeLines m_fake_lines{m_log};
    FakeEvents m_events{m_log};
    FakeScripts m_scripts{m_log};
    FakeStatusWindow m_purge{m_log, "purge"};
    FakeStatusWindow m_nodelist{m_log, "nodelist"};
    std::unique_ptr<mailproc::StationJobThreads> m_jobs;
    reader::MainWindowServices m_services;
};

TEST_F(MainWindowToss, TheTosserButtonTossesAndTheShownAreaKeepsItsMail)
{
    ASSERT_TRUE(testsupport::RequirePeer("crashwrite"));
    ASSERT_TRUE(testsupport::RequirePeer("zip"));
    fs::create_directories(m_dir / "pkt");
    fs::create_directories(m_dir / "Inbound");
    testsupport::WriteFileText(m_dir / "body.txt", "Hello from the boss\n");
    // A packet of its own in the inbound: a netmail and an echomail.
    Crashwrite({"TONAME", "Sysop Name", "TOADDR", "2:5020/1.42", "SUBJECT", "Netmail from the boss"});
    Crashwrite({"TONAME", "All", "SUBJECT", "First echo", "AREA", "TEST.ECHO"});
    for (const std::string& p : Packets())
        fs::rename(p, m_dir / "Inbound" / fs::path(p).filename());
    // And a bundle of two more echomails.
    Crashwrite({"TONAME", "All", "SUBJECT", "Bundled echo", "AREA", "TEST.ECHO"});
    Crashwrite({"TONAME", "All", "SUBJECT", "Other echo", "AREA", "OTHER.ECHO"});
    std::vector<std::string> zip = {"zip", "-q", "-j", m_dir / "Inbound/0000FE01.SU1"};
    for (const std::string& p : Packets())
        zip.push_back(p);
    ASSERT_EQ(testsupport::RunPeer(zip).exit_code, 0);

    CMainReaderDlg window({"nosplash"}, m_services);
    ui::testing::ExpectDialog(CMainReaderDlg::kDialogKey, [&](ui::Dialog& d) {
        auto& w = static_cast<CMainReaderDlg&>(d);
        ASSERT_EQ(ui::ListBox(w, ctl::kSubjectList).CurSel(), 1);  // the first unread mail
        ASSERT_EQ(w.Text(ctl::kSubject), "Mail 1");
        w.SendNotify(ctl::kTosserJob, ui::Notify::RightClicked);
        w.SendNotify(ctl::kTosserJob, ui::Notify::RightClicked);  // while it runs: nothing more
        // The worker reaches the window through its queue; the test serves it until the run has ended.
        while (m_jobs->TosserRunning()) {
            (void)ui::WaitForPendingCall(std::chrono::milliseconds(50));
            (void)ui::ProcessPendingCalls();
        }
        m_jobs->WaitForJobs();
        (void)ui::ProcessPendingCalls();

        EXPECT_EQ(MailsIn("TEST.ECHO"), 2);
        EXPECT_EQ(MailsIn("OTHER.ECHO"), 1);
        EXPECT_TRUE(Exists("areaswwd.bck/areast.wwd"));
        EXPECT_FALSE(fs::exists(m_dir / "Inbound/0000FE01.SU1"));
        // The shown area now holds the new netmail too, and the same mail is still selected.
        EXPECT_EQ(w.SubjectLines().Count(), 4);
        EXPECT_EQ(ui::ListBox(w, ctl::kSubjectList).CurSel(), 1);
        EXPECT_EQ(w.Text(ctl::kSubject), "Mail 1");
        EXPECT_EQ(core::CurrentArea().header_number, 1);
        // The tosser window's lines, from the first to the last of the run.
        ui::Dialog* tosser = w.TosserStatus().Window();
        ASSERT_NE(tosser, nullptr);
        ui::ListBox lines(*tosser, mailproc::CTosserStatusDlg::kLogList);
        ASSERT_GE(lines.Count(), 4);
        std::vector<std::string> texts;
        for (int i = 0; i < lines.Count(); ++i)
            texts.push_back(lines.Text(i).substr(10));  // after "hh:mm:ss  "
        EXPECT_EQ(texts.front(), "Syncronizing Threads ...");
        const auto at = [&](const std::string& text) {
            return std::find(texts.begin(), texts.end(), text) - texts.begin();
        };
        EXPECT_LT(at("Starting"), at("Update Mail-Read Info ..."));
        EXPECT_LT(at("Flushing Files to Disk ..."), at("End tossing"));
        EXPECT_LT(at("End tossing"), static_cast<long>(texts.size()));
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Syncronizing Threads ..."), 1);
        EXPECT_EQ(m_jobs->ExitCode(mailproc::Job::Tosser), 3);
        // The busy animation was stopped and put back on its first frame (-1 before it ever ran).
        EXPECT_FALSE(ui::Animation(w, ctl::kTosserBusy).Playing());
        EXPECT_EQ(ui::Animation(w, ctl::kTosserBusy).CurrentFrame(), 0);
        w.SendCommand(ctl::kExit);
    });
    (void)window.DoModal();
}

}  // namespace
