// The main window without a screen, on a small message base, with the services of mail processing and of the
// mailer replaced by recorders: the order of its start-up and shut-down, the questions for running jobs,
// reading mail, stepping through mails and areas by key, and the status commands of the jobs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <thread>

#include "core/dialogs/help_topic.h"
#include "core/dialogs/notices.h"
#include "core/lang/ui_language.h"
#include "core/logs/status_channel.h"
#include "core/mail/reader_state.h"
#include "core/mail/uu_collection.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"
#include "core/setup/area_cfg_dlg.h"
#include "core/util/file_helpers.h"
#include "mailer/lines/line_library_service.h"
#include "mailer/listener/call_listener_service.h"
#include "mailer/status/mailer_status_service.h"
#include "mailproc/events/event_flags.h"
#include "mailproc/events/event_scheduler_service.h"
#include "mailproc/jobs/job_status_window.h"
#include "mailproc/jobs/job_threads_service.h"
#include "mailproc/jobs/purge_status_service.h"
#include "mailproc/jobs/script_engine_service.h"
#include "mailproc/scanner/scan_worker.h"
#include "mailproc/scripts/script_runner.h"
#include "mailproc/scripts/script_runner_service.h"
#include "mailproc/scripts/script_station_host.h"
#include "platform/ui/animation.h"
#include "platform/ui/application.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/ui/ui_thread.h"
#include "platform/win/code_page.h"
#include "platform/win/file.h"
#include "reader/mailops/area_select_dlg.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "reader/mainwnd/toolbar_images.h"
#include "reader/reader_globals.h"
#include "reader/reading/purge_loop.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/reader/mainwnd/fake_services.h"

namespace {

namespace ui = platform::ui;
using reader::CMainReaderDlg;
namespace ctl = reader::ctl;
using namespace mainwnd_test;

class MainWindowTest : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
        std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        core::ProfileWriteString(core::ProfileSection::Common, "FirstName", "Sysop", false);
        core::ProfileWriteString(core::ProfileSection::Common, "SecondName", "Name", false);
        core::ProfileWriteInt(core::ProfileSection::Common, "NoInfoNewArea", 1, false);

        fixture::Area netmail = fixture::MakeArea("NETMAIL", "00000000");
        netmail.description = "Private Mails";
        netmail.total = 3;
        netmail.read = 1;
        fixture::Area echo = fixture::MakeArea("RU.FIDO", "00000002");
        echo.description = "Russian echo";
        fixture::Area other = fixture::MakeArea("SU.GENERAL", "00000003");
        fixture::WriteAreaList(Base(), {netmail, fixture::MakeArea("LOCALMAIL", "00000001"), echo, other});
        std::vector<fixture::Mail> mails(3);
        const std::uint32_t status[] = {core::kMailRead, 0, 0};
        for (std::size_t i = 0; i < 3; ++i) {
            mails[i].from = "Ivan Petrov";
            mails[i].to = "Sysop Name";
            mails[i].subject = "Mail " + std::to_string(i);
            mails[i].date = "07 Dec 26  12:30:45";
            mails[i].status = status[i];
            mails[i].orig[0] = 2, mails[i].orig[1] = 5020, mails[i].orig[2] = 100;
            mails[i].dest[0] = 2, mails[i].dest[1] = 5020, mails[i].dest[2] = 1, mails[i].dest[3] = 5;
        }
        fixture::WriteMails(Base(), netmail, mails, {"first\r", "second\rline two\r", "third\r"});
        fixture::Mail e;
        e.from = "Petr";
        e.to = "All";
        e.subject = "Echo";
        fixture::WriteMails(Base(), echo, {e, e}, {"echo one\r", "echo two\r"});
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);

        m_services = m_fakes.Services();
    }
    void TearDown() override
    {
        EXPECT_TRUE(ui::testing::Failures().empty()) << ui::testing::Failures().front();
        // A scan the window started may still post its last lines: they end here, not in the next test.
        mailproc::WaitForOutboundScan();
        ui::ProcessPendingCalls();
        ui::testing::Reset();
        core::EditorSettings editor;
        core::SetEditorSettings(editor);
        platform::win::SetCodePages(platform::win::DefaultCodePages());
        fixture::MsgBaseTest::TearDown();
    }

    // Runs the main window modally; the script acts as the user and must leave through the exit path.
    int Run(std::function<void(CMainReaderDlg&)> script, std::vector<std::string> args = {"nosplash"})
    {
        CMainReaderDlg window(std::move(args), m_services);
        ui::testing::ExpectDialog(CMainReaderDlg::kDialogKey,
                                  [&](ui::Dialog& d) { script(static_cast<CMainReaderDlg&>(d)); });
        return window.DoModal();
    }
    static void Key(CMainReaderDlg& w, int key, unsigned mods = 0, int control = ctl::kSubjectList)
    {
        w.KeyDown({key, mods, control, true});
    }
    static int Row(CMainReaderDlg& w) { return ui::ListBox(w, ctl::kSubjectList).CurSel(); }
    std::vector<std::string> BoxKeys() const
    {
        std::vector<std::string> out;
        for (const auto& box : ui::testing::BoxLog())
            out.push_back(box.text);
        return out;
    }

    FakeServiceSet m_fakes;
    Log& m_log = m_fakes.log;
    FakeMailer& m_mailer = m_fakes.mailer;
    FakeListener& m_listener = m_fakes.listener;
    FakeLines& m_lines = m_fakes.lines;
    FakeEvents& m_events = m_fakes.events;
    FakeScripts& m_scripts = m_fakes.scripts;
    FakeJobs& m_jobs = m_fakes.jobs;
    FakeStatusWindow& m_tosser = m_fakes.tosser;
    FakeStatusWindow& m_purge = m_fakes.purge;
    FakeStatusWindow& m_nodelist = m_fakes.nodelist;
    reader::MainWindowServices m_services;
    std::uint64_t& m_now = m_fakes.now;
    int& m_choose_area = m_fakes.choose_area;
};

}  // namespace

TEST_F(MainWindowTest, StartUpAndShutDownCallTheServicesInTheirOrder)
{
    testsupport::WriteFileText(m_dir / "autoexec.vks", "; script\n");
    std::vector<std::string> at_start;
    const int result = Run([&](CMainReaderDlg& w) {
        at_start = m_log.Calls();
        EXPECT_EQ(reader::MainReaderWindow(), &w);
        EXPECT_EQ(w.TimerInterval(CMainReaderDlg::kTimerId), 250);
        EXPECT_EQ(core::GetStatusReceiver(), &w.StatusReceiver());
        EXPECT_EQ(w.Text(ctl::kAreaCaption), "NETMAIL (Private Mails)");
        EXPECT_EQ(w.Caption(), "Vesk/Morvane <build 01.12>");
        EXPECT_FALSE(w.ToolbarShown());  // LeftToolbar 0
        EXPECT_FALSE(w.IsVisible(ctl::kExit));
        EXPECT_NE(m_lines.isdn, nullptr);
        EXPECT_EQ(w.ToolTipText(ctl::kMailerJob), "L - Mailer status window (Ctrl-1)\r\nR - Start queue");
        EXPECT_EQ(w.ToolTipText(ctl::kExit), "Exit Vesk (F10)");
        EXPECT_EQ(w.ToolTipText(ctl::kSubjectList), "");  // a control without a tooltip
        w.SendCommand(ctl::kExit);
    });
    EXPECT_EQ(result, ui::kIdCancel);
    const std::vector<std::string> want_start = {
        "lines.SetOwnerWindow",
        "lines.IsdnSetStatusBlock",
        "jobs.BindJobMutex",
        "lines.BindModemSettings",
        "mailer.Create",
        "tosser.Create",
        "purge.Create",
        "nodelist.Create",
        "mailer.Localize",
        "tosser.Localize",
        "purge.Localize",
        "nodelist.Localize",
        "mailer.RescanQueue",
        "mailer.UpdateEventButtons",
        "scripts.Start autoexec.vks",
        "events.Start",
        "listener.Start",
        "remote.Start",
    };
    EXPECT_EQ(at_start, want_start);
    const std::vector<std::string> all = m_log.Calls();
    ASSERT_GE(all.size(), want_start.size());
    const std::vector<std::string> at_exit(all.begin() + static_cast<long>(want_start.size()), all.end());
    const std::vector<std::string> want_exit = {
        "nodelist.SaveWindowPos",
        "mailer.SaveWindowPos",
        "tosser.SaveWindowPos",
        "purge.SaveWindowPos",
        "events.RequestStop",
        "listener.RequestStop",
        "events.WaitForEnd 7000",
        "listener.WaitForEnd 1000",
        "listener.SetCapiCallAcception 0",
        "lines.IsdnRelease",
        "remote.Stop",
    };
    EXPECT_EQ(at_exit, want_exit);
    EXPECT_TRUE(BoxKeys().empty());  // no job ran: closing asked nothing
    EXPECT_EQ(reader::MainReaderWindow(), nullptr);
    EXPECT_EQ(core::GetStatusReceiver(), nullptr);
    // What the start-up and the exit leave in the files.
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Common, "LeftToolbar", -1), 0);
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Common, "Scale", -1), 40);
    EXPECT_NE(core::ProfileGetString(core::ProfileSection::Dialogs, "IDD_MAIN_WINDOW", ""), "");
    EXPECT_TRUE(std::filesystem::exists(m_dir / "events.cfg"));
    core::CConfigList result_display;
    ASSERT_EQ(result_display.LoadList("resudisp.cfg", 0), 1);
    EXPECT_EQ(result_display.Items(), (std::vector<std::string>{"ATSTI", "72,154"}));
    EXPECT_TRUE(std::filesystem::exists(m_dir / "subcol.cfg"));
}

TEST_F(MainWindowTest, ClosingAsksForEachRunningJobAndNoKeepsTheProgramRunning)
{
    m_jobs.nodelist = m_jobs.tosser = m_jobs.purger = true;
    m_events.running = true;
    m_mailer.busy = true;
    const int result = Run([&](CMainReaderDlg& w) {
        // Yes to everything: all five questions in their order.
        ui::testing::SetBoxAnswerer([](const ui::testing::BoxCall&) { return std::optional<int>(ui::kIdYes); });
        EXPECT_EQ(w.ConfirmJobsAbort(), 1);
        EXPECT_EQ(ui::testing::BoxLog().size(), 5u);
        ui::testing::ClearBoxLog();
        // An answered call in progress: the mailer is not asked about.
        m_listener.answering = true;
        EXPECT_EQ(w.ConfirmJobsAbort(), 1);
        EXPECT_EQ(ui::testing::BoxLog().size(), 4u);
        ui::testing::ClearBoxLog();
        ui::testing::SetBoxAnswerer(nullptr);

        // The close box: Yes to the tosser, No to the event; the window stays, and Escape does not end it.
        ui::testing::QueueBoxAnswer(ui::kIdYes);  // the nodelist compiler
        ui::testing::QueueBoxAnswer(ui::kIdYes);  // the tosser
        ui::testing::QueueBoxAnswer(ui::kIdYes);  // the purger
        ui::testing::QueueBoxAnswer(ui::kIdNo);   // the event
        w.OnClose();
        EXPECT_FALSE(w.Closing());
        EXPECT_EQ(ui::testing::BoxLog().size(), 4u);
        Key(w, ui::key::Escape);
        EXPECT_FALSE(w.Closing());
        EXPECT_TRUE(w.TimerActive(CMainReaderDlg::kTimerId));
        // The Exit command with the default answers (No): still running.
        w.SendCommand(ctl::kExit);
        EXPECT_FALSE(w.Closing());
        // The jobs end; now Exit leaves without a question.
        m_jobs.nodelist = m_jobs.tosser = m_jobs.purger = false;
        m_events.running = false;
        m_mailer.busy = false;
        ui::testing::ClearBoxLog();
        w.SendCommand(ctl::kExit);
        EXPECT_TRUE(w.Closing());
        EXPECT_TRUE(ui::testing::BoxLog().empty());
    });
    EXPECT_EQ(result, ui::kIdCancel);
}

// While the main window runs, the area dialog refuses Set as long as the purger or the tosser runs.
TEST_F(MainWindowTest, AreaSetupWaitsForThePurgerAndTheTosser)
{
    const std::string refused = "Areas cannot be changed while the purger or the tosser runs.";
    // The boxes that Set of a new tag shows in the area dialog.
    const auto set_boxes = [] {
        ui::testing::ClearBoxLog();
        ui::testing::ExpectDialog("IDD_CFG_AREA", [](ui::Dialog& d) {
            d.SetText(core::CAreaCfgDlg::kTag, "NEW.ECHO");
            d.Click(core::CAreaCfgDlg::kSet);
            d.Click(ui::kIdCancel);
        });
        core::CAreaCfgDlg areas;
        EXPECT_EQ(areas.DoModal(), ui::kIdCancel);
        std::vector<std::string> texts;
        for (const auto& box : ui::testing::BoxLog())
            texts.push_back(box.text);
        return texts;
    };
    Run([&](CMainReaderDlg& w) {
        m_jobs.tosser = true;
        EXPECT_EQ(set_boxes(), std::vector<std::string>{refused});
        m_jobs.tosser = false;
        m_jobs.purger = true;
        EXPECT_EQ(set_boxes(), std::vector<std::string>{refused});
        m_jobs.purger = false;
        EXPECT_TRUE(set_boxes().empty());
        w.SendCommand(ctl::kExit);
    });
    // The window's jobs are asked only while it exists.
    m_jobs.tosser = true;
    EXPECT_TRUE(set_boxes().empty());
}

TEST_F(MainWindowTest, TheScriptExitCountdownAsksAndANoKeepsTheTimer)
{
    m_jobs.tosser = true;
    const int result = Run([&](CMainReaderDlg& w) {
        w.RequestScriptExit();
        for (int tick = 0; tick < 9; ++tick)
            w.FireTimer(CMainReaderDlg::kTimerId);
        EXPECT_EQ(ui::testing::BoxLog().size(), 1u);  // "DN_REALYABORTTOSS", answered No
        EXPECT_FALSE(w.Closing());
        EXPECT_TRUE(w.TimerActive(CMainReaderDlg::kTimerId));  // the timer goes on after the No
        m_jobs.tosser = false;
        w.RequestScriptExit();
        for (int tick = 0; tick < 9 && w.TimerActive(CMainReaderDlg::kTimerId); ++tick)
            w.FireTimer(CMainReaderDlg::kTimerId);
        EXPECT_TRUE(w.Closing());
    });
    EXPECT_EQ(result, ui::kIdCancel);
}

// EXITVESK in a script: the script goes on; the window's timer exits at its ninth tick after the command.
TEST_F(MainWindowTest, ExitVeskOfAScriptEndsTheProgramAtTheNinthTick)
{
    int ticks = 0;
    const int result = Run([&](CMainReaderDlg& w) {
        EXPECT_EQ(mailproc::ExecuteScriptCommand(mailproc::StationScriptHost(), "ExitVesk"), 1);
        EXPECT_EQ(mailproc::EventManagerFlags().stop.load(), 1);
        while (!w.Closing() && ticks < 20) {
            w.FireTimer(CMainReaderDlg::kTimerId);
            ++ticks;
        }
    });
    mailproc::EventManagerFlags().stop = 0;
    EXPECT_EQ(ticks, 9);
    EXPECT_EQ(result, ui::kIdCancel);
}

TEST_F(MainWindowTest, OpeningSelectsTheFirstUnreadMailAndReadingMarksIt)
{
    Run([&](CMainReaderDlg& w) {
        // NETMAIL: mail 0 read, 1 and 2 unread; the first unread one is selected and shown.
        EXPECT_EQ(w.SubjectLines().Count(), 3);
        EXPECT_EQ(Row(w), 1);
        EXPECT_EQ(ui::ListBox(w, ctl::kSubjectList).TopIndex(), 0);
        EXPECT_EQ(w.Text(ctl::kSender), "Ivan Petrov");
        EXPECT_EQ(w.Text(ctl::kSubject), "Mail 1");
        EXPECT_EQ(w.Text(ctl::kDestination), "2:5020/1.5");
        EXPECT_EQ(w.Text(ctl::kOrigin), "2:5020/100");
        EXPECT_EQ(w.TextLines().Items(), (std::vector<std::string>{"second", "line two"}));
        core::MailHeader h;
        ASSERT_EQ(core::DbGetHdrByIndex(0, 1, h), core::AREADB_OK);
        EXPECT_TRUE(h.status & core::kMailRead);
        core::AreaRecord area;
        ASSERT_EQ(core::DbGetAreaByIndex(0, area), core::AREADB_OK);
        EXPECT_EQ(area.read_mails, 2);
        EXPECT_EQ(core::SubjectRows().Get(1) & 0x7F, 'x');
        EXPECT_EQ(core::SubjectRows().Get(2) & 0x7F, ' ');
        EXPECT_EQ(core::CurrentArea().header_number, 1);
        EXPECT_TRUE(core::CurrentArea().mail_shown);
        // The mail counter, on every second tick: line 2 of 3, one unread left.
        w.FireTimer(CMainReaderDlg::kTimerId);
        w.FireTimer(CMainReaderDlg::kTimerId);
        EXPECT_EQ(w.Text(ctl::kMailCounter), "2/3(1)");
        w.SendCommand(ctl::kExit);
    });

    // All read now but mail 2... read it too; with every mail read the last line is selected.
    core::MailHeader h;
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    ASSERT_EQ(core::DbGetHdrByIndex(0, 2, h), core::AREADB_OK);
    h.status |= core::kMailRead;
    ASSERT_EQ(core::DbSetHdrByIndex(0, 2, h, true), core::AREADB_OK);
    Run([&](CMainReaderDlg& w) {
        EXPECT_EQ(Row(w), 2);
        w.SendCommand(ctl::kExit);
    });
}

namespace {

class FakeReaderWindow final : public reader::ReaderWindow
{
public:
    FakeReaderWindow(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void Create(ui::Dialog*) override { m_log.Add(m_name + ".Create"); }
    void SaveWindowPos() override { m_log.Add(m_name + ".SaveWindowPos"); }
    void Localize() override {}

private:
    Log& m_log;
    std::string m_name;
};

std::vector<std::string> Matching(const std::vector<std::string>& calls, const std::string& part)
{
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.find(part) != std::string::npos)
            out.push_back(c);
    return out;
}

}  // namespace

// EDITORSETTING switches what the shown mail holds for this run only; a name or value of no switch fails the line.
TEST_F(MainWindowTest, ScriptEditorSettingsSwitchTheShownMailWithoutSavingThem)
{
    fixture::Mail m;
    m.from = "Petr";
    m.to = "All";
    m.subject = "Seen";
    fixture::WriteMails(Base(), fixture::MakeArea("SU.GENERAL", "00000003"), {m},
                        {"\r\x01MSGID: 2:5020/100 1\rHello\rSEEN-BY: 5020/1\r"});
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    Run([&](CMainReaderDlg& w) {
        mailproc::ScriptHost& host = mailproc::StationScriptHost();
        w.SelectAreaByIndex(3);
        ASSERT_EQ(w.TextLines().Items(), (std::vector<std::string>{"Hello"}));
        struct Case
        {
            const char* line;
            std::vector<std::string> shown;
        };
        const Case cases[] = {
            {"EditorSetting HideSeenBy Off", {"Hello", "SEEN-BY: 5020/1"}},
            {"EDITORSETTING HIDETAGLINES off", {"\x01MSGID: 2:5020/100 1", "Hello", "SEEN-BY: 5020/1"}},
            {"EDITORSETTING HIDEEMPTY OFF", {"", "\x01MSGID: 2:5020/100 1", "Hello", "SEEN-BY: 5020/1"}},
            // A hidden line keeps its line end, which only the hiding of leading empty lines drops.
            {"EDITORSETTING HideSeenBy On", {"", "\x01MSGID: 2:5020/100 1", "Hello", ""}},
            {"EDITORSETTING HideTagLines ON", {"", "", "Hello", ""}},
            {"EDITORSETTING HideEmpty On", {"Hello"}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.line);
            w.SetFocus(ctl::kTextList);
            EXPECT_EQ(mailproc::ExecuteScriptCommand(host, c.line), 1);
            EXPECT_EQ(w.TextLines().Items(), c.shown);
            EXPECT_EQ(w.Focus(), ctl::kSubjectList);
        }
        for (const char* line :
             {"EDITORSETTING HideSeenBy", "EDITORSETTING HideSeenBy maybe", "EDITORSETTING HideFooter On"})
            EXPECT_EQ(mailproc::ExecuteScriptCommand(host, line), 0) << line;
        EXPECT_EQ(mailproc::ExecuteScriptCommand(host, "EDITORSETTING HideSeenBy Off"), 1);
        w.SendCommand(ctl::kExit);
    });
    for (const char* key : {"HideSeenBy", "HideTags", "HideLeading"})
        EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Editor, key, -1), -1) << key;
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "veskevnt.log").find("Script command"), std::string::npos);
}

// DISABLEUPDATE stops the redrawing of the subject list and the mail text, ENABLEUPDATE and the end of the script
// thread bring it back.
TEST_F(MainWindowTest, ScriptUpdateSwitchesTheRedrawingOfTheListsUntilTheScriptEnds)
{
    Run([&](CMainReaderDlg& w) {
        mailproc::ScriptHost& host = mailproc::StationScriptHost();
        auto redraw = [&w](int id) { return w.FindControl(id)->redraw; };
        EXPECT_EQ(mailproc::ExecuteScriptCommand(host, "DisableUpdate"), 1);
        EXPECT_TRUE(mailproc::ScriptUpdateDisabled());
        EXPECT_FALSE(redraw(ctl::kSubjectList));
        EXPECT_FALSE(redraw(ctl::kTextList));
        EXPECT_TRUE(redraw(ctl::kSideList));
        // The lists filled again while frozen stay frozen.
        EXPECT_EQ(mailproc::ExecuteScriptCommand(host, "UPDATEDISPLAY"), 1);
        EXPECT_EQ(w.SubjectLines().Count(), 3);
        EXPECT_FALSE(redraw(ctl::kSubjectList));
        EXPECT_FALSE(redraw(ctl::kTextList));
        EXPECT_EQ(mailproc::ExecuteScriptCommand(host, "ENABLEUPDATE"), 1);
        EXPECT_FALSE(mailproc::ScriptUpdateDisabled());
        EXPECT_TRUE(redraw(ctl::kSubjectList));
        EXPECT_TRUE(redraw(ctl::kTextList));

        // The station's script runner, whose script thread ends by putting the lists back.
        mailproc::SetScriptRunnerService(nullptr);
        (void)mailproc::ScriptRunner();
        const std::filesystem::path script = m_dir / "frozen.vks";
        testsupport::WriteFileText(script, "DISABLEUPDATE\n");
        EXPECT_EQ(mailproc::ScriptEngine().RunScript(script.string()), 1);
        EXPECT_FALSE(redraw(ctl::kSubjectList));
        mailproc::ScriptEngine().ScriptThreadEnded();
        EXPECT_FALSE(mailproc::ScriptUpdateDisabled());
        EXPECT_TRUE(redraw(ctl::kSubjectList));
        EXPECT_TRUE(redraw(ctl::kTextList));
        w.SendCommand(ctl::kExit);
    });
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "veskevnt.log").find("Script command"), std::string::npos);
}

TEST_F(MainWindowTest, AMailWhoseTextCannotBeReadShowsNothingOfTheMailBefore)
{
    core::MailHeader h;
    ASSERT_EQ(core::DbGetHdrByIndex(0, 2, h), core::AREADB_OK);
    h.text_offset = 1000000;  // far past the end of the ".mes" file
    ASSERT_EQ(core::DbSetHdrByIndex(0, 2, h, true), core::AREADB_OK);
    Run([&](CMainReaderDlg& w) {
        ASSERT_EQ(w.TextLines().Items(), (std::vector<std::string>{"second", "line two"}));
        Key(w, ui::key::Right);
        ASSERT_EQ(Row(w), 2);
        EXPECT_EQ(BoxKeys().size(), 1u);  // "DBGETMAILTEXT"
        EXPECT_TRUE(w.TextLines().Items().empty());
        EXPECT_EQ(ui::ListBox(w, ctl::kTextList).Count(), 0);
        EXPECT_EQ(w.Text(ctl::kSubject), "");
        EXPECT_FALSE(core::CurrentArea().mail_shown);
        w.SendCommand(ctl::kExit);
    });
}

TEST_F(MainWindowTest, TheTwoStateButtonsSwitchTheirSettings)
{
    fixture::Mail kept, deleted;
    kept.from = deleted.from = "Petr";
    kept.to = deleted.to = "All";
    kept.subject = "Kept";
    deleted.subject = "Deleted";
    deleted.status = core::kMailDeleted;
    fixture::WriteMails(Base(), fixture::MakeArea("SU.GENERAL", "00000003"), {kept, deleted},
                        {"\x01MSGID: 2:5020/100 1\rHello\rSEEN-BY: 5020/1\r", "gone\r"});
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    auto editor_key = [](const char* key) { return core::ProfileGetInt(core::ProfileSection::Editor, key, -1); };
    Run([&](CMainReaderDlg& w) {
        w.SelectAreaByIndex(3);
        ASSERT_EQ(w.SubjectLines().Count(), 1);
        ASSERT_EQ(w.TextLines().Items(), (std::vector<std::string>{"Hello"}));
        EXPECT_EQ(w.GetCheck(ctl::kAttributes), 1);
        EXPECT_EQ(w.GetCheck(ctl::kHiddenLines), 0);
        EXPECT_EQ(w.GetCheck(ctl::kDeleted), 0);
        // H pressed: SEEN-BY and kludge lines are shown; released: hidden again.
        w.Click(ctl::kHiddenLines);
        EXPECT_EQ(editor_key("HideSeenBy"), 0);
        EXPECT_EQ(editor_key("HideTags"), 0);
        EXPECT_EQ(w.TextLines().GetCount(), 3);
        EXPECT_EQ(w.TextLines().GetAt(2), "SEEN-BY: 5020/1");
        w.Click(ctl::kHiddenLines);
        EXPECT_EQ(editor_key("HideSeenBy"), 1);
        EXPECT_EQ(w.TextLines().Items(), (std::vector<std::string>{"Hello"}));
        // A released: no attributes; the mail is shown again.
        w.Click(ctl::kAttributes);
        EXPECT_EQ(editor_key("ShowAttributes"), 0);
        EXPECT_EQ(core::CurrentEditorSettings().show_attributes, 0);
        EXPECT_EQ(w.TextLines().Items(), (std::vector<std::string>{"Hello"}));
        // D pressed: deleted mails are shown, the selected one stays selected.
        w.Click(ctl::kDeleted);
        EXPECT_EQ(editor_key("HideDeleted"), 0);
        EXPECT_EQ(w.SubjectLines().Count(), 2);
        EXPECT_EQ(Row(w), 0);
        EXPECT_EQ(w.Text(ctl::kSubject), "Kept");
        w.SendCommand(ctl::kExit);
    });
}

TEST_F(MainWindowTest, AreaSelectionOpensInItsModesAndAnUpdateIniIsMigratedAtStart)
{
    m_services.select_area = nullptr;  // the station's own dialog
    testsupport::WriteFileText(m_dir / "update.ini", "; nothing to carry\n");
    std::vector<bool> drop_downs;
    const auto expect_selection = [&] {
        ui::testing::ExpectDialog(reader::CAreaSelectDlg::kDialogKey, [&](ui::Dialog& d) {
            drop_downs.push_back((d.Template().style & ui::dialog_style::Popup) != 0);
            d.OnCancel();
        });
    };
    Run([&](CMainReaderDlg& w) {
        EXPECT_FALSE(std::filesystem::exists(m_dir / "update.ini"));
        EXPECT_TRUE(std::filesystem::exists(m_dir / "update.bak"));
        expect_selection();
        Key(w, ui::key::Tab, 0);
        expect_selection();
        Key(w, 'A', ui::mod::Alt);
        // A click on the area caption opens the drop-down selection.
        expect_selection();
        w.MouseDown({ui::MouseButton::Left, true, {}, {}, ctl::kAreaCaption});
        EXPECT_EQ(core::CurrentArea().area_index, 0);  // the area shown stays
        EXPECT_EQ(ui::testing::PendingDialogScripts(), 0u);
        w.SendCommand(ctl::kExit);
    });
    EXPECT_EQ(drop_downs, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "veskevnt.log").find("Area selection"), std::string::npos);
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Common, "Language", ""), "Russian");
}

TEST_F(MainWindowTest, ListsLoadInTheirOrderAndTheWindowPlacesAreSavedInTheirs)
{
    // Old-form list files are rewritten as they are loaded, which shows the order of the loads.
    const char* const lists[] = {"incomet.cfg", "dialbrk.cfg", "events.cfg", "receiver.cfg", "isdnacc.cfg", "isdn.cfg"};
    for (const char* name : lists)
        testsupport::WriteFileBytes(m_dir / name, std::vector<std::uint8_t>(12, 0));
    std::vector<std::string> rewritten;
    platform::win::SetFileWriteHook([&](const std::string& path) {
        const std::string file = std::filesystem::path(path).filename().string();
        for (const char* name : lists)
            if (file.starts_with(name) && std::find(rewritten.begin(), rewritten.end(), name) == rewritten.end())
                rewritten.push_back(name);
        return 0;
    });
    // A carbon copy list restored from the defaults gets the name it has everywhere.
    core::CConfigList carbons;
    carbons.AddTail("IMPORTANT\tI\tLOCALMAIL\t\t");
    ASSERT_EQ(carbons.SaveList("scratch.cfg", 0), 1);
    const std::vector<std::uint8_t> list_bytes = testsupport::ReadFileBytes(m_dir / "scratch.cfg");
    std::filesystem::remove(m_dir / "scratch.cfg");
    std::vector<std::uint8_t> record(256, 0);
    const std::string name = "Carbons.cfg";
    std::copy(name.begin(), name.end(), record.begin());
    ASSERT_LE(list_bytes.size(), 232u);
    record[20] = static_cast<std::uint8_t>(list_bytes.size());
    std::copy(list_bytes.begin(), list_bytes.end(), record.begin() + 24);
    testsupport::WriteFileBytes(m_dir / "defaults.dat", record);

    FakeReaderWindow picture(m_log, "picture"), search(m_log, "search"), toolbar(m_log, "toolbar");
    m_services.picture_window = &picture;
    m_services.extended_search_window = &search;
    m_services.floating_toolbar = &toolbar;
    Run([&](CMainReaderDlg& w) { w.SendCommand(ctl::kExit); });
    platform::win::SetFileWriteHook(nullptr);

    EXPECT_EQ(rewritten, (std::vector<std::string>{"isdn.cfg", "isdnacc.cfg", "receiver.cfg", "events.cfg",
                                                   "dialbrk.cfg", "incomet.cfg"}));
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path()))
        files.push_back(entry.path().filename().string());
    EXPECT_NE(std::find(files.begin(), files.end(), "Carbons.cfg"), files.end());
    EXPECT_EQ(std::find(files.begin(), files.end(), "carbons.cfg"), files.end());

    EXPECT_EQ(Matching(m_log.Calls(), ".Create"),
              (std::vector<std::string>{"mailer.Create", "tosser.Create", "purge.Create", "nodelist.Create",
                                        "picture.Create", "search.Create", "toolbar.Create"}));
    EXPECT_EQ(Matching(m_log.Calls(), ".SaveWindowPos"),
              (std::vector<std::string>{"nodelist.SaveWindowPos", "mailer.SaveWindowPos", "tosser.SaveWindowPos",
                                        "purge.SaveWindowPos", "toolbar.SaveWindowPos", "search.SaveWindowPos"}));
}

TEST_F(MainWindowTest, PurgeLinesFromTheWorkerReachThePurgeWindowInOrder)
{
    Run([&](CMainReaderDlg& w) {
        m_log.calls.clear();
        std::thread purger([] { reader::PurgeAreas(1, 4); });
        purger.join();
        ui::ProcessPendingCalls();
        const std::vector<std::string> want = {
            "purge.AddLine Start Purge",       "purge.AddLine Purged LOCALMAIL", "purge.AddLine Purged RU.FIDO",
            "purge.AddLine Purged SU.GENERAL", "purge.AddLine Purge ended",      "purge.RefreshStatus",
        };
        EXPECT_EQ(Matching(m_log.Calls(), "purge."), want);
        const mailproc::PurgeProgress progress = mailproc::GetPurgeProgress();
        EXPECT_EQ(progress.current, 3);
        EXPECT_EQ(progress.total, 3);
        w.SendCommand(ctl::kExit);
    });
}

TEST_F(MainWindowTest, AJobButtonPlaysItsBusyAnimationWhileItsJobWorksAndStopsAfter)
{
    core::ProfileWriteInt(core::ProfileSection::Common, "LeftToolbar", 1, false);
    Run([&](CMainReaderDlg& w) {
        ASSERT_NE(m_jobs.host, nullptr);
        ASSERT_TRUE(w.ToolbarShown());
        // The job's call comes from its thread and is served on this one.
        const auto busy = [&](mailproc::Job job, bool on) {
            std::thread worker([&] { m_jobs.host->SetJobBusy(job, on); });
            worker.join();
            return ui::ProcessPendingCalls();
        };
        const struct
        {
            mailproc::Job job;
            int button;
            int animation;
        } cases[] = {
            {mailproc::Job::Mailer, ctl::kMailerJob, ctl::kMailerBusy},
            {mailproc::Job::Tosser, ctl::kTosserJob, ctl::kTosserBusy},
            {mailproc::Job::Purger, ctl::kPurgerJob, ctl::kPurgerBusy},
        };
        const auto playing = [&] {
            std::vector<int> out;
            for (const auto& c : cases)
                if (ui::Animation(w, c.animation).Playing())
                    out.push_back(c.button);
            return out;
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.button);
            ui::Animation child(w, c.animation);
            EXPECT_FALSE(w.IsVisible(c.animation));
            EXPECT_EQ(busy(c.job, true), 1u);
            EXPECT_EQ(playing(), std::vector<int>{c.button});
            EXPECT_TRUE(w.IsVisible(c.animation));
            const ui::Rect face = w.ControlRect(c.button);
            EXPECT_EQ(w.ControlRect(c.animation), (ui::Rect{face.left, face.top, face.left + 37, face.top + 26}));
            for (int i = 1; i <= reader::kBusyFrameCount; ++i) {
                EXPECT_TRUE(child.Step());
                EXPECT_EQ(child.CurrentFrame(), i % reader::kBusyFrameCount);
            }
            EXPECT_TRUE(child.Step());
            EXPECT_EQ(busy(c.job, false), 1u);
            EXPECT_TRUE(playing().empty());
            EXPECT_FALSE(w.IsVisible(c.animation));
            EXPECT_EQ(child.CurrentFrame(), 0);
        }
        // The compiler and the script runner have no button.
        EXPECT_EQ(busy(mailproc::Job::NodelistCompiler, true), 0u);
        EXPECT_EQ(busy(mailproc::Job::Script, true), 0u);
        EXPECT_TRUE(playing().empty());
        // Hiding the toolbar hides a playing animation with its button; showing it brings it back.
        (void)busy(mailproc::Job::Tosser, true);
        w.ToggleToolbar();
        EXPECT_FALSE(w.IsVisible(ctl::kTosserBusy));
        EXPECT_EQ(playing(), std::vector<int>{ctl::kTosserJob});
        (void)busy(mailproc::Job::Mailer, true);
        EXPECT_FALSE(w.IsVisible(ctl::kMailerBusy));
        w.ToggleToolbar();
        EXPECT_TRUE(w.IsVisible(ctl::kTosserBusy));
        EXPECT_TRUE(w.IsVisible(ctl::kMailerBusy));
        EXPECT_FALSE(w.IsVisible(ctl::kPurgerBusy));
        w.SendCommand(ctl::kExit);
    });
}

TEST_F(MainWindowTest, KeysStepThroughMailsAndAreas)
{
    m_choose_area = 3;
    Run([&](CMainReaderDlg& w) {
        ASSERT_EQ(Row(w), 1);
        // Golded keys (the default): Right and Left step through the mails, Up and Down scroll the text.
        Key(w, ui::key::Right);
        EXPECT_EQ(Row(w), 2);
        EXPECT_EQ(w.Text(ctl::kSubject), "Mail 2");
        Key(w, ui::key::Left);
        EXPECT_EQ(Row(w), 1);
        Key(w, ui::key::Down);
        EXPECT_EQ(Row(w), 1);
        EXPECT_EQ(ui::ListBox(w, ctl::kTextList).TopIndex(), 1);
        // The toolbar arrows step the same way.
        w.SendCommand(ctl::kNextMail);
        EXPECT_EQ(Row(w), 2);
        // With Ctrl held the mail is shown only once the steps pause.
        Key(w, ui::key::Left, ui::mod::Ctrl);
        EXPECT_EQ(Row(w), 1);
        EXPECT_EQ(w.Text(ctl::kSubject), "Mail 2");
        m_now += 60;
        w.FireTimer(CMainReaderDlg::kTimerId);
        EXPECT_EQ(w.Text(ctl::kSubject), "Mail 1");
        // The next-mail key on the last line opens the area selection (LastAreaSelection); with Ctrl, nothing.
        Key(w, ui::key::Right);
        Key(w, ui::key::Right, ui::mod::Ctrl);
        EXPECT_FALSE(m_log.Has("select_area 0"));
        Key(w, ui::key::Right);
        EXPECT_TRUE(m_log.Has("select_area 0"));
        EXPECT_EQ(core::CurrentArea().area_index, 3);
        EXPECT_EQ(w.Text(ctl::kAreaCaption), "SU.GENERAL ()");
        EXPECT_EQ(w.SubjectLines().Count(), 0);
        // Alt+Left and Alt+Right: the neighbour areas in index order, nothing past the ends.
        Key(w, ui::key::Left, ui::mod::Alt);
        EXPECT_EQ(core::CurrentArea().area_index, 2);
        EXPECT_EQ(w.SubjectLines().Count(), 2);
        Key(w, ui::key::Right, ui::mod::Alt);
        Key(w, ui::key::Right, ui::mod::Alt);
        EXPECT_EQ(core::CurrentArea().area_index, 3);
        // The area shown is the one locked; the one left is free again.
        EXPECT_EQ(core::DbLockArea(2, core::kLockAreaOperation), core::AREADB_OK);
        EXPECT_EQ(core::DbLockArea(3, core::kLockAreaOperation), core::AREADB_LOCKED);
        // An area held by a job: five tries, then "W_DBCURLOCKED", and the shown area stays.
        Key(w, ui::key::Left, ui::mod::Alt);
        EXPECT_EQ(std::count(m_log.calls.begin(), m_log.calls.end(), "pause 500"), 5);
        ASSERT_EQ(ui::testing::BoxLog().size(), 1u);
        EXPECT_EQ(core::CurrentArea().area_index, 3);
        EXPECT_EQ(core::DbLockArea(3, core::kLockAreaOperation), core::AREADB_LOCKED);

        // Normal keys: Up and Down step, Left and Right scroll the text, PgDn scrolls it a page.
        core::EditorSettings editor = core::CurrentEditorSettings();
        editor.golded_comp = 0;
        core::SetEditorSettings(editor);
        core::CurrentArea().area_index = 0;
        w.SelectAreaByIndex(0);
        ASSERT_EQ(Row(w), 2);  // every mail read by now: the last line
        Key(w, ui::key::Up);
        EXPECT_EQ(Row(w), 1);
        Key(w, ui::key::Down);
        EXPECT_EQ(Row(w), 2);
        Key(w, ui::key::Up);
        Key(w, ui::key::Up);
        EXPECT_EQ(Row(w), 0);
        Key(w, ui::key::Up);
        EXPECT_EQ(Row(w), 0);
        Key(w, ui::key::PageDown, ui::mod::Shift);  // Shift: the subject list pages
        EXPECT_EQ(Row(w), 2);
        Key(w, ui::key::Home, ui::mod::Ctrl);
        EXPECT_EQ(Row(w), 0);
        w.SendCommand(ctl::kExit);
    });
}

TEST_F(MainWindowTest, StatusCommandsReachTheirWindows)
{
    Run([&](CMainReaderDlg& w) {
        m_log.calls.clear();
        core::PostStatusCommand("TOSSER_ADD_LISTBOX Tossing 1234abcd.pkt");
        core::PostStatusCommand("TOSSER_PROZ 5 40");
        core::PostStatusCommand("TOSSER_PROZ 6");
        core::PostStatusCommand("UPDATE_TOSSER");
        core::PostStatusCommand("MAILER_ADD_LISTBOX Calling 2:5020/1");
        core::PostStatusCommand("UPDATE_MAILER");
        core::PostStatusCommand("PAL Purged RU.FIDO");
        core::PostStatusCommand("UPDATE_PURGE");
        core::PostStatusCommand("NL_ADD_LISTBOX Compiling NODELIST.123");
        EXPECT_EQ(w.OnStatusCommand("UNKNOWN"), 0);
        const std::vector<std::string> want = {
            "tosser.AddLine Tossing 1234abcd.pkt",
            "tosser.SetProgress 5 40",
            "tosser.SetProgress 6",
            "tosser.RefreshStatus",
            "mailer.AddListLine Calling 2:5020/1",
            "mailer.RefreshStatus",
            "purge.AddLine Purged RU.FIDO",
            "purge.RefreshStatus",
            "nodelist.AddLine Compiling NODELIST.123",
        };
        EXPECT_EQ(m_log.Calls(), want);
        // The job buttons: the left button shows a status window, the right one starts the job.
        m_log.calls.clear();
        w.SendNotify(ctl::kTosserJob, ui::Notify::Clicked);
        w.SendNotify(ctl::kTosserJob, ui::Notify::RightClicked);
        w.SendNotify(ctl::kPurgerJob, ui::Notify::RightClicked);
        EXPECT_EQ(m_log.Calls(),
                  (std::vector<std::string>{"tosser.ToggleWindow", "jobs.StartTosser", "jobs.StartPurger"}));
        w.SendCommand(ctl::kExit);
    });
}

TEST_F(MainWindowTest, AReceiptRequestShownIsAnsweredOnce)
{
    core::MailHeader h;
    ASSERT_EQ(core::DbGetHdrByIndex(0, 1, h), core::AREADB_OK);
    h.attributes = 0x1000;
    ASSERT_EQ(core::DbSetHdrByIndex(0, 1, h, true), core::AREADB_OK);
    ui::testing::QueueBoxAnswer(ui::kIdYes);
    Run([&](CMainReaderDlg& w) {
        ASSERT_EQ(ui::testing::BoxLog().size(), 1u);  // "DY_GENRESP" as the mail was shown
        int total = 0, read = 0;
        ASSERT_EQ(core::DbCountMails(0, total, read), core::AREADB_OK);
        EXPECT_EQ(total, 4);
        core::MailHeader stored;
        ASSERT_EQ(core::DbGetHdrByIndex(0, 1, stored), core::AREADB_OK);
        EXPECT_EQ(stored.attributes & 0x1000, 0);
        Key(w, ui::key::Left);
        Key(w, ui::key::Right);  // shown again: no second question
        EXPECT_EQ(ui::testing::BoxLog().size(), 1u);
        w.SendCommand(ctl::kExit);
    });
}

TEST_F(MainWindowTest, SwitchesOfTheCommandLineReachTheRun)
{
    Run(
        [&](CMainReaderDlg& w) {
            EXPECT_EQ(w.Switches().diagnostic_level, 3);
            EXPECT_TRUE(w.Switches().recycle);
            EXPECT_TRUE(core::RecycleOption());
            w.FireTimer(CMainReaderDlg::kTimerId);
            EXPECT_FALSE(m_log.Has("scripts.Start night.vks"));
            w.FireTimer(CMainReaderDlg::kTimerId);  // the "-s" script starts at the second tick
            EXPECT_TRUE(m_log.Has("scripts.Start night.vks"));
            w.SendCommand(ctl::kExit);
        },
        {"nosplash", "-dl1", "-dl3", "-recycle", "-s", "night.vks"});
}

// The controls whose part is not built yet answer in the status text; what a stand-in notes outside a command
// (the start-up asks several) stays out of it, and the next command clears it.
TEST_F(MainWindowTest, ControlsOfPartsNotBuiltSayItInTheStatusText)
{
    m_services.purge_window = nullptr;
    Run([&](CMainReaderDlg& w) {
        EXPECT_EQ(w.Text(ctl::kStatusText), "");
        EXPECT_FALSE(w.IsVisible(ctl::kStatusText));
        struct Case
        {
            const char* what;
            std::function<void()> act;
            std::string want;
        };
        const auto click = [&](int id) { return [&w, id] { w.SendNotify(id, ui::Notify::Clicked); }; };
        const auto key = [&](int k, unsigned mods) { return [&w, k, mods] { Key(w, k, mods); }; };
        const Case cases[] = {
            {"Purg", click(ctl::kPurgerJob), ""},  // shows the purge window
            {"Find", click(ctl::kSearch), ""},     // the simple search window opens
            {"Help", key(ui::key::F1, 0), "No help page is installed"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            w.SendNotify(ctl::kPreviousMail, ui::Notify::Clicked);  // a command that works clears the text
            EXPECT_EQ(w.Text(ctl::kStatusText), "");
            c.act();
            EXPECT_EQ(w.Text(ctl::kStatusText), c.want);
            EXPECT_EQ(w.IsVisible(ctl::kStatusText), !c.want.empty());
        }
        Key(w, ui::key::Left);  // a key that is no command leaves the text
        EXPECT_EQ(w.Text(ctl::kStatusText), "No help page is installed");
        EXPECT_EQ(w.Text(ctl::kStopScript), "");  // no script runs that could be waited for
        EXPECT_EQ(core::CurrentArea().area_index, 0);
        EXPECT_TRUE(BoxKeys().empty());
        w.SendCommand(ctl::kExit);
    });
}

TEST_F(MainWindowTest, HelpOpensTheContentsPageOrSaysThatNoneIsInstalled)
{
    std::vector<int> opened;
    core::SetHelpTopicHook([&](int topic) { opened.push_back(topic); });
    const auto ansi = [](const char* utf8) { return platform::win::FromUtf8(utf8, platform::win::CodePage::Cp1251); };
    struct Case
    {
        int language;
        std::string want;
    };
    const Case cases[] = {
        {core::kLangEnglish, "No help page is installed"},
        {core::kLangGerman, "Es ist keine Hilfeseite installiert"},
        {core::kLangRussian, ansi("Страница справки не установлена")},
    };
    Run([&](CMainReaderDlg& w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.language);
            core::SetUiLanguage(c.language);
            Key(w, ui::key::F1);
            EXPECT_EQ(w.Text(ctl::kStatusText), c.want);
        }
        EXPECT_TRUE(opened.empty());
        std::filesystem::create_directories(m_dir / "help");
        testsupport::WriteFileText(m_dir / "help/0.html", "<html></html>");
        Key(w, ui::key::F1);  // the help's contents
        EXPECT_EQ(opened, std::vector<int>{CMainReaderDlg::kHelpFinderTopic});
        EXPECT_EQ(w.Text(ctl::kStatusText), "");
        w.SendCommand(ctl::kExit);
    });
    core::SetHelpTopicHook(nullptr);
    core::SetUiLanguage(core::kLangEnglish);
}

namespace {

class RecordingNotices final : public core::NoticeWindows
{
public:
    void ShowNotice(std::string_view text, int) override { shown.emplace_back(text); }
    int AskTimedQuestion(std::string_view, int answer, int, std::string_view, std::string_view) override
    {
        return answer;
    }
    std::vector<std::string> shown;
};

}  // namespace

// While a multiple selection collects a multipart posting, each mail shown is added to the collection file.
TEST_F(MainWindowTest, ShownMailsGoToTheCollectionFileWhileItCollects)
{
    RecordingNotices notices;
    Run([&](CMainReaderDlg& w) {
        EXPECT_FALSE(std::filesystem::exists(m_dir / core::kMultipartUueName));  // shown before it collected
        core::SetNoticeWindows(&notices);
        core::SetMultipartCollecting(true);
        Key(w, ui::key::Right);
        Key(w, ui::key::Left);
        core::SetMultipartCollecting(false);
        Key(w, ui::key::Right);
        core::SetNoticeWindows(nullptr);
        w.SendCommand(ctl::kExit);
    });
    EXPECT_EQ(testsupport::ReadFileText(m_dir / core::kMultipartUueName), "third\n\nsecond\nline two\n\n");
    EXPECT_EQ(notices.shown, (std::vector<std::string>{"Mail proceeded", "Mail proceeded"}));
}
