// The command registry of the running window with the application's table: every id of the menu bars, the
// keys, the toolbar and the context menus reaches a handler, and one whose part is not built says so and is
// greyed; the right clicks, the second-modem question, the reset of the dialog places, the poll, the About box,
// the FidoNet page, the help topics, and the script commands of the reader and the extended search.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/application_commands.h"
#include "core/config/config_list_ui.h"
#include "core/dialogs/dialog_registry.h"
#include "core/dialogs/help_topic.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/profile_settings.h"
#include "mailer/setup/mailer_dialogs.h"
#include "mailproc/scripts/script_runner.h"
#include "mailproc/scripts/script_station_host.h"
#include "mailproc/setup/mail_processing_dialogs.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_box.h"
#include "platform/win/help.h"
#include "reader/about/about_dlg.h"
#include "reader/mailops/mail_operation_dialogs.h"
#include "reader/mainwnd/reader_layout.h"
#include "reader/mainwnd/window_commands.h"
#include "reader/menus/context_menus.h"
#include "reader/menus/menu_bars.h"
#include "reader/menus/reader_accelerators.h"
#include "reader/prefs/preference_dialogs.h"
#include "reader/search/ext_search_dlg.h"
#include "reader/search/search_service.h"
#include "reader/toolbar/floating_bar_dlg.h"
#include "tests/reader/commands/reader_window_fixture.h"

namespace {

using namespace commands_test;

constexpr int kYes = 6;
constexpr int kNo = 7;

class ApplicationCommandsTest : public ReaderWindowTest
{
protected:
    void SetUp() override
    {
        ReaderWindowTest::SetUp();
        m_services.application_commands = app::AddApplicationCommands;
        fixture::Mail m = EchoMail("files");
        WriteEcho({m}, {"\x01REPLY: 2:5020/7 1a2b\rGet NODELIST.ZIP and see http://fido.org/x.html\r"});
    }
    std::string StatusText(CMainReaderDlg& w) const { return w.Text(ctl::kStatusText); }

    // Every command id that a menu bar, the accelerators, a context menu of the main window or a toolbar button
    // gives.
    static std::set<int> AllIds()
    {
        std::set<int> ids;
        for (const int language : {0, 1, 2})
            for (const int id : reader::MenuCommandIds(reader::MainMenuBar(language)))
                ids.insert(id);
        for (const ui::Accelerator& a : reader::ReaderAccelerators())
            ids.insert(a.command);
        for (const reader::ContextMenu menu :
             {reader::ContextMenu::SubjectList, reader::ContextMenu::MailText, reader::ContextMenu::HeaderFields})
            for (const reader::ContextRow& row : reader::ContextMenuRows(menu))
                if (row.id != 0)
                    ids.insert(static_cast<int>(row.id));
        for (const reader::ButtonRightClick& b : reader::ButtonRightClicks()) {
            ids.insert(b.button);
            if (b.command)
                ids.insert(b.command);
        }
        for (const int button : {ctl::kPreviousMail, ctl::kNextMail, ctl::kExit, ctl::kStopScript, ctl::kAnswer,
                                 ctl::kMailerJob, ctl::kTosserJob, ctl::kPurgerJob})
            ids.insert(button);
        ids.insert(reader::kAboutSysCommand);
        return ids;
    }
};

TEST_F(ApplicationCommandsTest, TheApplicationTableHoldsItsCommandsAndEveryIdReachesAHandlerOrANamedStandIn)
{
    Run([&](CMainReaderDlg& w) {
        reader::MainWindowCommands& c = w.Commands();
        // The 155 items of the bars less "Switch user mark" (the window's own), "save the selected lines" without
        // an item, and the framework's help.
        std::set<int> bar_ids;
        for (const int language : {0, 1, 2})
            for (const int id : reader::MenuCommandIds(reader::MainMenuBar(language)))
                bar_ids.insert(id);
        bar_ids.erase(1612);
        bar_ids.insert(32999);
        bar_ids.insert(57670);
        const std::vector<int> app_ids = c.ApplicationIds();
        EXPECT_EQ(app_ids.size(), 157u);
        EXPECT_EQ(std::set<int>(app_ids.begin(), app_ids.end()), bar_ids);

        // Every command that is not available answers with a stand-in's note (questions answered Yes); the
        // bulk commands are asked for their selected mails.
        const core::DialogRegistration scope(reader::PreferenceDialogs(), reader::kChooseScope,
                                             [](const core::DialogCall&) { return reader::kScopeSelected; });
        ui::testing::SetBoxAnswerer([](const ui::testing::BoxCall&) { return std::optional<int>(kYes); });
        for (const int id : AllIds()) {
            SCOPED_TRACE(id);
            ASSERT_TRUE(c.Has(id));
            if (c.Available(id))
                continue;
            SelectRow(w, 0);
            w.SendCommand(id);
            EXPECT_NE(StatusText(w).find(": not available in this build"), std::string::npos) << StatusText(w);
        }
        ui::testing::SetBoxAnswerer(nullptr);
        // The greyed items of the bar are those whose part is not there.
        ui::Menu* bar = w.MenuBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->Id(), 129);
        EXPECT_FALSE(bar->IsEnabled(32863));  // a new mail: the editor
        EXPECT_TRUE(bar->IsEnabled(32791));   // the station setup is built
        EXPECT_TRUE(bar->IsEnabled(32796));   // and the nodelist setup, which the command opens
        ui::testing::ExpectDialog("IDD_CFG_NODELIST", [](ui::Dialog& d) { d.EndDialog(ui::kIdCancel); });
        w.SendCommand(32796);
        EXPECT_EQ(ui::testing::PendingDialogScripts(), 0u);
        EXPECT_TRUE(bar->IsEnabled(33014));  // a bulk command, which asks the scope chooser
        EXPECT_TRUE(bar->IsChecked(32781));  // the split of 40 per cent
        ASSERT_EQ(w.SystemMenuItems().size(), 1u);
        EXPECT_EQ(w.SystemMenuItems()[0].id, reader::kAboutSysCommand);
    });
}

TEST_F(ApplicationCommandsTest, TheAreafixCommandHandsTheSelectedLinesToItsDialog)
{
    std::vector<std::string> asked;
    const core::DialogRegistration areafix(mailproc::MailProcessingDialogs(), mailproc::kAreafixNetmail,
                                           [&](const core::DialogCall& call) {
                                               asked.push_back(call.texts.empty() ? "?" : call.texts[0]);
                                               return 2;
                                           });
    Run([&](CMainReaderDlg& w) {
        SelectRow(w, 0);
        w.SendCommand(33004);
        w.SelectAllTextLines();
        w.SendCommand(33004);
    });
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "");
    EXPECT_NE(asked[1].find("Get NODELIST.ZIP and see"), std::string::npos) << asked[1];
}

TEST_F(ApplicationCommandsTest, RightClicksOpenTheirMenusOrRunTheButtonsSecondCommands)
{
    std::vector<std::string> edited;
    const core::DialogRegistration editor(mailproc::MailProcessingDialogs(), mailproc::kScriptEditor,
                                          [&](const core::DialogCall& call) {
                                              edited.push_back(call.texts.empty() ? "?" : call.texts[0]);
                                              return 1;
                                          });
    core::ProfileWriteString(core::ProfileSection::Scripts, "User3", "night.vks", false);
    bool area_setup = false;
    Run([&](CMainReaderDlg& w) {
        ui::testing::ExpectDialog("IDD_CFG_AREA", [&](ui::Dialog& d) {
            area_setup = true;
            d.EndDialog(ui::kIdCancel);
        });
        SelectRow(w, 0);
        const auto right = [&](int control, ui::Point client = {}) {
            return w.MouseDown({ui::MouseButton::Right, true, client, {}, control});
        };
        // The subject list's menu: its choice is a command of the window.
        const int structured = core::CurrentEditorSettings().struct_display;
        ui::testing::QueueMenuAnswer(1613);
        EXPECT_TRUE(right(ctl::kSubjectList));
        EXPECT_NE(core::CurrentEditorSettings().struct_display, structured);
        // The legend rows do nothing.
        ui::testing::QueueMenuAnswer(0);
        EXPECT_TRUE(right(ctl::kSideList));
        EXPECT_EQ(StatusText(w), "");
        // The header band: copy the sender's name.
        const ui::Rect sender = w.ControlRect(ctl::kSender);
        ui::testing::QueueMenuAnswer(112);
        EXPECT_TRUE(right(ctl::kSender, {sender.left + 2, sender.top + 2}));
        EXPECT_EQ(ui::ClipboardText(), "Ivan Petrov");
        // A greyed row chooses nothing (the auto-save area choice put back to its stand-in).
        reader::MailOperationDialogs().Register(reader::kChooseAutoSaveArea, {});
        ui::testing::QueueMenuAnswer(32938);
        EXPECT_TRUE(right(ctl::kSubjectList));
        EXPECT_EQ(StatusText(w), "");
        // The area fields: the area setup at once.
        const ui::Rect caption = w.ControlRect(ctl::kAreaCaption);
        EXPECT_TRUE(right(ctl::kAreaCaption, {caption.left + 1, caption.top + 1}));
        EXPECT_TRUE(area_setup);
        // The buttons: their second commands.
        EXPECT_TRUE(right(ctl::kUser3));
        EXPECT_TRUE(right(ctl::kUser4));   // no script named: the editor opens with no file
        EXPECT_TRUE(right(ctl::kSearch));  // the extended search window shows, its menu item checked
        EXPECT_EQ(StatusText(w), "");
        ASSERT_NE(w.MenuBar(), nullptr);
        EXPECT_TRUE(w.MenuBar()->IsChecked(32979));
        // Anything else is left to the window.
        EXPECT_FALSE(right(ctl::kExit));
    });
    EXPECT_EQ(edited, (std::vector<std::string>{"night.vks", ""}));
}

// Script lines of the reader reach the window's own operations and its menu commands; one whose command is not
// built says so and the script goes on.
TEST_F(ApplicationCommandsTest, ScriptCommandsOfTheReaderRunTheWindowsCommands)
{
    Run([&](CMainReaderDlg& w) {
        mailproc::ScriptHost& host = mailproc::StationScriptHost();
        EXPECT_EQ(mailproc::ExecuteScriptCommand(host, "Sort_Subject_Dec"), 1);
        EXPECT_EQ(core::GetMailSortKey(), 9);
        EXPECT_EQ(mailproc::ExecuteScriptCommand(host, "SORT_RECIEVEDATE_INC"), 1);
        EXPECT_EQ(core::GetMailSortKey(), 32);
        // The shown mail appended to a file, as the menu's append writes it.
        const std::filesystem::path saved = m_dir / "saved.txt";
        EXPECT_EQ(mailproc::ExecuteScriptCommand(host, "AppendToSaveFile " + saved.string()), 1);
        EXPECT_EQ(mailproc::ExecuteScriptCommand(host, "AppendToSaveFile " + saved.string()), 1);
        const std::string once = testsupport::ReadFileText(saved);
        ASSERT_FALSE(once.empty());
        EXPECT_EQ(once.substr(0, once.size() / 2), once.substr(once.size() / 2));  // appended, not replaced
        EXPECT_EQ(once.find('\r'), std::string::npos);
        EXPECT_EQ(mailproc::ExecuteScriptCommand(host, "UuDecode"), 1);
        const std::string log = testsupport::ReadFileText(m_dir / "veskevnt.log");
        EXPECT_EQ(log.find("Script command UUDECODE"), std::string::npos);  // the collected lines are decoded
        EXPECT_EQ(log.find("Script command APPENDTOSAVEFILE"), std::string::npos);
        w.SendCommand(ctl::kExit);
    });
}

// A search service that records what scripts ask of it; a started search runs for a number of polls.
class RecordingSearch final : public reader::SearchService
{
public:
    struct Call
    {
        reader::SearchOperation operation;
        std::string argument;
        bool operator==(const Call&) const = default;
    };
    bool Offers(reader::SearchPart) override { return true; }
    void ShowSimpleSearch(bool) override {}
    void ToggleExtendedSearch() override {}
    void ShowNextResult() override {}
    bool RunDisplayFilter() override { return false; }
    bool RunSearchOperation(reader::SearchOperation operation, const std::string& argument) override
    {
        calls.push_back({operation, argument});
        if (operation == reader::SearchOperation::Start)
            running_polls = polls_per_search;
        return succeed;
    }
    bool ExtendedSearchRunning() override
    {
        ++polls;
        if (running_polls == 0)
            return false;
        --running_polls;
        return true;
    }

    std::vector<Call> calls;
    bool succeed = true;
    int polls_per_search = 0;
    int running_polls = 0;
    int polls = 0;
};

// The search lines of a script reach the search service with their argument; a failed operation does not stop
// the script, a missing argument does. The search window is moved as the other windows are.
TEST_F(ApplicationCommandsTest, ScriptSearchCommandsReachTheSearchService)
{
    using Op = reader::SearchOperation;
    const struct
    {
        const char* line;
        Op operation;
        const char* argument;
    } rows[] = {
        {"SEARCHDISPLAYFIRST", Op::ShowFirstResult, ""},
        {"SearchDisplayNext", Op::ShowNextResult, ""},
        {"SEARCHCLEARQUERY", Op::ClearQuery, ""},
        {"SEARCHCLEARRESULTS", Op::ClearResults, ""},
        {"SEARCHLOADQUERY night.qry extra", Op::LoadQuery, "night.qry"},
        {"searchloadresults found.res", Op::LoadResults, "found.res"},
        {"SEARCHSAVERESULTS found.res", Op::SaveResults, "found.res"},
        {"SEARCHAREASELECTALL", Op::SelectAllAreas, ""},
        {"SEARCHAREASELECTNONE", Op::DeselectAllAreas, ""},
        {"SELECTAREA ru.", Op::SelectArea, "ru."},
        {"DESELECTAREA NETMAIL", Op::DeselectArea, "NETMAIL"},
        {"SHOW search", Op::Show, ""},
        {"HIDE SEARCH", Op::Hide, ""},
    };
    Run([&](CMainReaderDlg& w) {
        mailproc::ScriptHost& host = mailproc::StationScriptHost();
        reader::SearchService* own = &reader::Search();
        RecordingSearch search;
        reader::SetSearchService(&search);
        for (const bool succeed : {true, false}) {
            search.succeed = succeed;
            for (const auto& row : rows) {
                SCOPED_TRACE(row.line);
                search.calls.clear();
                EXPECT_EQ(mailproc::ExecuteScriptCommand(host, row.line), 1);
                EXPECT_EQ(search.calls, (std::vector<RecordingSearch::Call>{{row.operation, row.argument}}));
            }
        }
        search.calls.clear();
        for (const char* line : {"SEARCHLOADQUERY", "SEARCHSAVERESULTS", "SELECTAREA", "DESELECTAREA"})
            EXPECT_EQ(mailproc::ExecuteScriptCommand(host, line), 0) << line;
        EXPECT_TRUE(search.calls.empty());
        reader::SetSearchService(own);

        // The window itself: shown with its areas, moved keeping its size, hidden.
        ASSERT_NE(w.Services().extended_search_window, nullptr);
        ui::Dialog* window = w.Services().extended_search_window->OwnWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Key(), reader::CExtSearchDlg::kDialogKey);
        EXPECT_EQ(mailproc::ExecuteScriptCommand(host, "SHOW SEARCH"), 1);
        EXPECT_TRUE(window->IsWindowVisible());
        EXPECT_GT(ui::ListView(*window, reader::CExtSearchDlg::kAreaList).Count(), 0);
        const ui::Rect before = window->WindowRect();
        EXPECT_EQ(mailproc::ExecuteScriptCommand(host, "MOVEWINDOW SEARCH 40 50"), 1);
        const ui::Rect after = window->WindowRect();
        EXPECT_EQ(after.left, 40);
        EXPECT_EQ(after.top, 50);
        EXPECT_EQ(after.Width(), before.Width());
        EXPECT_EQ(after.Height(), before.Height());
        EXPECT_EQ(mailproc::ExecuteScriptCommand(host, "HIDE SEARCH"), 1);
        EXPECT_FALSE(window->IsWindowVisible());

        const std::string log = testsupport::ReadFileText(m_dir / "veskevnt.log");
        EXPECT_EQ(log.find("Script command"), std::string::npos) << log;
    });
}

// The floating toolbar: the menu item shows and hides it and follows it, and the script words show, move and
// hide it.
TEST_F(ApplicationCommandsTest, TheFloatingToolbarFollowsTheMenuAndTheScriptWords)
{
    reader::CFloatingBarDlg bar;
    const reader::FloatingToolbarRegistration registration(bar);
    m_services.floating_toolbar = &bar;
    WriteEcho({EchoMail("One")}, {"1\r"});
    Run([&](CMainReaderDlg& w) {
        ASSERT_TRUE(bar.HasWindow());  // made by the main window's initialisation
        ui::Menu* menu = w.MenuBar();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->IsEnabled(reader::CFloatingBarDlg::kMenuItem));
        w.SendCommand(reader::CFloatingBarDlg::kMenuItem);
        EXPECT_TRUE(bar.IsWindowVisible());
        EXPECT_TRUE(menu->IsChecked(reader::CFloatingBarDlg::kMenuItem));
        w.SendCommand(reader::CFloatingBarDlg::kMenuItem);
        EXPECT_FALSE(bar.IsWindowVisible());
        EXPECT_FALSE(menu->IsChecked(reader::CFloatingBarDlg::kMenuItem));

        mailproc::ScriptHost& host = mailproc::StationScriptHost();
        EXPECT_EQ(mailproc::ExecuteScriptCommand(host, "SHOW FLOATING"), 1);
        EXPECT_TRUE(bar.IsWindowVisible());
        const ui::Rect before = bar.WindowRect();
        EXPECT_EQ(mailproc::ExecuteScriptCommand(host, "MOVEWINDOW FLOATING 40 50"), 1);
        EXPECT_EQ(bar.WindowRect(), (ui::Rect{40, 50, 40 + before.Width(), 50 + before.Height()}));
        EXPECT_EQ(mailproc::ExecuteScriptCommand(host, "HIDE FLOATING"), 1);
        EXPECT_FALSE(bar.IsWindowVisible());

        EXPECT_EQ(bar.ToolTipText(1568), "Exit Vesk (F10)");
        const std::string log = testsupport::ReadFileText(m_dir / "veskevnt.log");
        EXPECT_EQ(log.find("Floating toolbar"), std::string::npos) << log;
    });
}

// SEARCHSTART starts the search and the script waits until the service says it no longer runs.
TEST_F(ApplicationCommandsTest, AScriptStartsASearchAndWaitsForItsEnd)
{
    const std::string script = m_dir / "find.vks";
    testsupport::WriteFileText(script, "SEARCHLOADQUERY night.qry\r\nSEARCHSTART\r\nSEARCHDISPLAYFIRST\r\n");
    Run([&](CMainReaderDlg&) {
        reader::SearchService* own = &reader::Search();
        RecordingSearch search;
        search.polls_per_search = 2;
        reader::SetSearchService(&search);
        EXPECT_EQ(mailproc::RunScript(mailproc::StationScriptHost(), script), 1);
        reader::SetSearchService(own);
        using Op = reader::SearchOperation;
        EXPECT_EQ(search.calls, (std::vector<RecordingSearch::Call>{
                                    {Op::LoadQuery, "night.qry"}, {Op::Start, ""}, {Op::ShowFirstResult, ""}}));
        EXPECT_EQ(search.polls, 3);  // twice running, then ended
    });
}

// Stepping through the mails and the user mark of a script run the window's own commands.
TEST_F(ApplicationCommandsTest, ScriptMailStepsAndUserMarkRunTheWindowsCommands)
{
    WriteEcho({EchoMail("a"), EchoMail("b"), EchoMail("c")}, {"a\r", "b\r", "c\r"});
    Run([&](CMainReaderDlg& w) {
        mailproc::ScriptHost& host = mailproc::StationScriptHost();
        SelectRow(w, 0);
        EXPECT_EQ(mailproc::ExecuteScriptCommand(host, "NEXTMAIL"), 1);
        EXPECT_EQ(mailproc::ExecuteScriptCommand(host, "NextMail"), 1);
        EXPECT_EQ(Row(w), 2);
        EXPECT_EQ(mailproc::ExecuteScriptCommand(host, "PREVIOUSMAIL"), 1);
        EXPECT_EQ(Row(w), 1);
        EXPECT_EQ(mailproc::ExecuteScriptCommand(host, "TOGGLEUSERMARKFORMAIL"), 1);
        core::MailHeader h;
        ASSERT_EQ(core::DbGetHdrByIndex(2, 1, h), core::AREADB_OK);
        EXPECT_TRUE(h.status & core::kMailUserMark);
        const std::string log = testsupport::ReadFileText(m_dir / "veskevnt.log");
        EXPECT_EQ(log.find("not available"), std::string::npos) << log;
    });
}

TEST_F(ApplicationCommandsTest, TheSecondModemQuestionIsAskedUntilAnsweredYes)
{
    std::vector<int> modems;
    Run([&](CMainReaderDlg& w) {
        // In place of the modem setup that the window's commands registered.
        const core::DialogRegistration modem(mailer::MailerDialogs(), mailer::kModemSetup,
                                             [&](const core::DialogCall& c) {
                                                 modems.push_back(c.number);
                                                 return 1;
                                             });
        ui::testing::QueueBoxAnswer(kNo);
        w.SendCommand(32872);
        ui::testing::QueueBoxAnswer(kYes);
        w.SendCommand(32872);
        w.SendCommand(32872);  // not asked again in this run
        w.SendCommand(32793);  // the first modem, never asked
    });
    EXPECT_EQ(ui::testing::BoxLog().size(), 2u);
    EXPECT_EQ(modems, (std::vector<int>{1, 1, 0}));
}

TEST_F(ApplicationCommandsTest, ResettingTheDialogPlacesKeepsTheMainWindowsAndAPollRescansWhateverItsResult)
{
    const core::DialogRegistration poll(mailer::MailerDialogs(), mailer::kManualPoll,
                                        [](const core::DialogCall&) { return ui::kIdCancel; });
    Run([&](CMainReaderDlg& w) {
        core::ProfileWriteString(core::ProfileSection::Dialogs, "IDD_CFG_BOSS", "1,2,3,4", false);
        const std::string main = core::ProfileGetString(core::ProfileSection::Dialogs, CMainReaderDlg::kDialogKey, "");
        ui::testing::QueueBoxAnswer(kYes);
        w.SendCommand(32962);
        EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Dialogs, "IDD_CFG_BOSS", "gone"), "gone");
        EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Dialogs, CMainReaderDlg::kDialogKey, ""), main);
        m_log.calls.clear();
        w.SendCommand(32934);
        EXPECT_TRUE(m_log.Has("mailer.RescanQueue"));
    });
}

TEST_F(ApplicationCommandsTest, TheAboutBoxClosesOnAClickAndTheHelpAndTheFidonetPageOpen)
{
    int abouts = 0;
    const auto about = [&](ui::Dialog& d) {
        ++abouts;
        EXPECT_EQ(d.ClientRect().Width(), 420);  // as large as its picture
        const ui::Rect emblem = d.ControlRect(reader::CAboutDlg::kEmblem);
        EXPECT_EQ(emblem.left, 42);
        EXPECT_EQ(emblem.top, 33);
        d.MouseDown({ui::MouseButton::Left, true, {200, 200}, {}, 0});  // anywhere
    };
    std::vector<int> topics;
    core::SetHelpTopicHook([&](int topic) { topics.push_back(topic); });
    std::vector<std::string> opened;
    platform::win::SetDesktopViewerHook([&](const std::string& path) { opened.push_back(path); });
    std::filesystem::create_directories(m_dir / "help");
    for (const char* page : {"help/7.html", "help/103.html", "help/156.html"})
        testsupport::WriteFileText(m_dir / page, "<html></html>");
    Run([&](CMainReaderDlg& w) {
        ui::testing::ExpectDialog(reader::CAboutDlg::kDialogKey, about);
        ui::testing::ExpectDialog(reader::CAboutDlg::kDialogKey, about);
        w.SendCommand(32827);
        w.OnSysCommand(reader::kAboutSysCommand);
        w.SendCommand(33012);
        w.SendCommand(33003);
        w.SendCommand(33019);
        w.SendCommand(33001);  // not installed
        EXPECT_EQ(StatusText(w), "The page about FidoNet is not installed");
        testsupport::WriteFileText(m_dir / "Hаставление.htm", "<html></html>");
        w.SendCommand(33001);
    });
    core::SetHelpTopicHook(nullptr);
    platform::win::SetDesktopViewerHook(nullptr);
    EXPECT_EQ(abouts, 2);
    EXPECT_EQ(topics, (std::vector<int>{7, 103, 156}));
    EXPECT_EQ(opened, std::vector<std::string>{m_dir / "Hаставление.htm"});
}

}  // namespace
