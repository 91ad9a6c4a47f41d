// The file request dialog driven without a screen: the request lines it writes and the entries it refuses, the
// systems and their lists, deleting a line or a list, the imported file lists, the selection from a mail, and
// the exchange with an external tool (a shell script) with its bounded wait.
#include "mailer/freqdlg/file_request_dlg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/dialogs/dialog_registry.h"
#include "mailer/freqdlg/freqdlg_registration.h"
#include "mailer/freqdlg/request_presets.h"
#include "mailer/freqdlg/tool_wait_dlg.h"
#include "mailer/setup/mailer_dialogs.h"
#include "mailproc/setup/mail_processing_dialogs.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_box.h"
#include "platform/ui/testing.h"
#include "tests/mailer/freqdlg/freq_fixture.h"
#include "tests/support/dialog_script.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using D = mailer::CFileRequestDlg;

class FileRequestDialog : public freqfix::FreqTest
{
protected:
    void SetUp() override
    {
        FreqTest::SetUp();
        core::NodeInfo boss;
        boss.sysop = "Boss Sysop";
        boss.system = "Boss Station";
        boss.phone = "7-495-1234567";
        boss.rest = "XA,V34,CM\n";
        m_nodes.Add(2, 5020, 1, 0, boss);
        boss.sysop = "Point Sysop";
        m_nodes.Add(2, 5020, 1, 3, boss);
    }
    std::string RequestFile(const std::string& dir_form) const { return Folder(dir_form) + "/files.req"; }
    void Add(ui::Dialog& d, const std::string& address, const std::string& names, const std::string& password)
    {
        d.SetText(D::kAddress, address);
        d.SetText(D::kNames, names);
        d.SetText(D::kPassword, password);
        d.Click(D::kAdd);
    }
    void ConfigureTool(const std::string& command, bool sixteen_bit = false)
    {
        core::CConfigList config;
        config.AddTail(command);
        config.AddTail(sixteen_bit ? "1" : "0");
        ASSERT_EQ(config.SaveList("exfrtool.cfg", 0), 1);
    }
    void PutScript(const std::string& name, const std::string& body)
    {
        const std::string path = Util() + "/" + name;
        testsupport::WriteFileText(path, "#!/bin/sh\nfor last; do :; done\n" + body);
        fs::permissions(path, fs::perms::owner_all);
    }
    // Waits until the tool has written the file (it runs beside the dialog), then lets the wait look every
    // 250 ms tick until it ends; the number of ticks it took.
    static int RunWait(ui::Dialog& wait, const std::string& wait_for)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!wait_for.empty() && !fs::exists(wait_for) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        int ticks = 0;
        while (wait.TimerActive(mailer::CToolWaitDlg::kTimer) && ticks < 5000) {
            (void)wait.FireTimer(mailer::CToolWaitDlg::kTimer);
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(FileRequestDialog, AddWritesOneLinePerNameAndRefusesWhatCannotBeRequested)
{
    const struct
    {
        const char* address;
        const char* names;
        const char* password;
        const char* box;  // the message shown, empty when the requests were added
    } cases[] = {
        {"2:5020/1", "nodelist.zip  files.lst", " secret ", ""},
        {" 2:5020/1 ", "readme.txt", "", ""},
        {"2:5020/1", "tool.zip", "!ready", ""},
        {"2:5020/1.3", "point.zip", "", ""},
        {"2:5020", "a.zip", "", "2:5020 is not a valid address."},
        {"2:5020/77", "a.zip", "", "2:5020/77 is not a valid address."},  // no dial data
        {"ab", "a.zip", "", "Fill in both the address and the file names."},
        {"2:5020/1", "   ", "", "Fill in both the address and the file names."},
        {"#1234567", "hash.zip", "pw", ""},  // a literal name dials itself
    };
    D dialog(Outbound(), Util());
    testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.address);
            ui::testing::ClearBoxLog();
            Add(d, c.address, c.names, c.password);
            if (*c.box == 0)
                EXPECT_TRUE(Boxes().empty());
            else
                EXPECT_EQ(Boxes(), std::vector<std::string>{c.box});
        }
        const std::vector<std::string> systems = testsupport::ListItems(d, D::kSystems);
        EXPECT_EQ(systems.size(), 3u);
        // The list of the last system added is shown.
        EXPECT_EQ(testsupport::ListItems(d, D::kRequests), std::vector<std::string>{"hash.zip !pw"});
        d.Click(D::kExit);
    });
    EXPECT_EQ(testsupport::ReadFileText(RequestFile("2_5020_1")),
              "nodelist.zip !secret\nfiles.lst !secret\nreadme.txt \ntool.zip !ready\n");
    EXPECT_EQ(testsupport::ReadFileText(RequestFile("2_5020_1_3")), "point.zip \n");
    EXPECT_EQ(testsupport::ReadFileText(Outbound() + "/#1234567/files.req"), "hash.zip !pw\n");
    EXPECT_FALSE(fs::exists(Folder("2_5020_77")));
}

TEST_F(FileRequestDialog, SystemsListTheirRequestsAndDeleteTakesALineOrTheWholeList)
{
    testsupport::WriteFileText((fs::create_directories(Folder("2_5020_1")), RequestFile("2_5020_1")),
                               "one.zip \ntwo.zip !pw\nthree.zip \n");
    fs::create_directories(Folder("2_5030_2"));
    testsupport::WriteFileText(Folder("2_5030_2") + "/FILES.REQ", "upper.zip \n");
    fs::create_directories(Folder("2_5040_3"));  // empty: removed when the dialog opens
    ui::testing::QueueBoxAnswer(ui::kIdNo);      // no rescan at the end
    D dialog(Outbound(), Util(), Folder("2_5030_2"));
    testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
        std::vector<std::string> systems = testsupport::ListItems(d, D::kSystems);
        std::sort(systems.begin(), systems.end());
        EXPECT_EQ(systems, (std::vector<std::string>{"2:5020/1", "2:5030/2"}));
        // The folder handed over is shown first.
        EXPECT_EQ(d.Text(D::kAddress), "2:5030/2");
        EXPECT_EQ(testsupport::ListItems(d, D::kRequests), std::vector<std::string>{"upper.zip "});

        const int boss = ui::ListBox(d, D::kSystems).FindStringExact("2:5020/1");
        testsupport::SelectItem(d, D::kSystems, boss);
        EXPECT_EQ(d.Text(D::kAddress), "2:5020/1");
        ui::ListBox(d, D::kRequests).SetCurSel(1);
        d.Click(D::kDelete);
        EXPECT_EQ(testsupport::ListItems(d, D::kRequests), (std::vector<std::string>{"one.zip ", "three.zip "}));

        ui::ListBox(d, D::kRequests).SetCurSel(-1);
        d.Click(D::kDelete);  // no line selected: the whole list
        EXPECT_EQ(testsupport::ListItems(d, D::kSystems), std::vector<std::string>{"2:5030/2"});
        d.Click(D::kExit);
    });
    EXPECT_EQ(Boxes(), std::vector<std::string>{"The systems have changed.\nRescan the mailer queue now?"});
    EXPECT_FALSE(fs::exists(RequestFile("2_5020_1")));
    EXPECT_FALSE(fs::exists(Folder("2_5040_3")));
    EXPECT_EQ(testsupport::ReadFileText(Folder("2_5030_2") + "/FILES.REQ"), "upper.zip \n");
}

TEST_F(FileRequestDialog, FileListsShowTheirNodeAndGiveTheirAddress)
{
    testsupport::WriteFileText(Util() + "/2_5020_1.filelist", "NODELIST.ZIP  The nodelist\n");
    testsupport::WriteFileText(Util() + "/2_5030_2_4.filelist", "A.ZIP\n");
    testsupport::WriteFileText(Util() + "/notes.txt", "not a list\n");
    ui::testing::QueueBoxAnswer(ui::kIdNo);
    ui::testing::QueueBoxAnswer(ui::kIdYes);
    D dialog(Outbound(), Util());
    testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
        const std::vector<std::string> items = testsupport::ListItems(d, D::kFileLists);
        ASSERT_EQ(items.size(), 2u);
        const int node = items[0].starts_with("2_5020_1.") ? 0 : 1;
        std::string field;
        (void)core::GetField(items[static_cast<std::size_t>(node)], 2, field);
        EXPECT_EQ(field, "Boss Sysop,7-495-1234567,XA,V34,CM");
        (void)core::GetField(items[static_cast<std::size_t>(1 - node)], 0, field);
        EXPECT_EQ(field, "2_5030_2_4.filelist");
        EXPECT_EQ(items[static_cast<std::size_t>(1 - node)].find("  \t"), std::string::npos);  // not in the nodelist

        testsupport::SelectItem(d, D::kFileLists, node);
        EXPECT_EQ(d.Text(D::kAddress), "2:5020/1");  // three numbers: point 0
        testsupport::SelectItem(d, D::kFileLists, 1 - node);
        EXPECT_EQ(d.Text(D::kAddress), "2:5030/2.4");

        d.Click(D::kDeleteFileList);  // No
        EXPECT_EQ(testsupport::ListItems(d, D::kFileLists).size(), 2u);
        d.Click(D::kDeleteFileList);  // Yes
        EXPECT_EQ(testsupport::ListItems(d, D::kFileLists).size(), 1u);
        d.Click(D::kExit);
    });
    EXPECT_FALSE(fs::exists(Util() + "/2_5030_2_4.filelist"));
    EXPECT_TRUE(fs::exists(Util() + "/2_5020_1.filelist"));
}

TEST_F(FileRequestDialog, OtherLinesPutsTheSavedEntryBackWhenTheNameFindsNothing)
{
    D dialog(Outbound(), Util());
    testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
        d.Click(D::kOtherLines);  // no information yet
        EXPECT_EQ(Boxes(), std::vector<std::string>{"The system was not found."});

        d.SetText(D::kAddress, "2:5020/1");
        d.SendNotify(D::kAddress, ui::Notify::KillFocus);
        const std::string info = d.Text(D::kInformation);
        EXPECT_NE(info.find("7-495-1234567"), std::string::npos) << info;  // the boss's line
        d.SetText(D::kNames, "wanted.zip");
        d.Click(D::kOtherLines);
        EXPECT_EQ(d.Text(D::kAddress), "2:5020/1");
        EXPECT_EQ(d.Text(D::kInformation), info);
        EXPECT_EQ(d.Text(D::kNames), "wanted.zip");

        d.SetText(D::kAddress, "3:999/9");  // the saved entry is used once only
        d.SendNotify(D::kAddress, ui::Notify::KillFocus);
        EXPECT_EQ(d.Text(D::kInformation), "Additional information is absent");
        d.Click(D::kExit);
    });
}

TEST_F(FileRequestDialog, SelectionFromAMailBecomesTheEntryOfTheRequestDialog)
{
    mailer::RegisterFileRequestDialogs();
    ui::testing::ExpectDialog("IDD_FREQ_SELECT", [](ui::Dialog& d) {
        EXPECT_EQ(testsupport::ListItems(d, 1036), (std::vector<std::string>{"2:5020/1", "2:5030/2"}));
        EXPECT_EQ(testsupport::ListItems(d, 1169), (std::vector<std::string>{"a.zip", "b.zip", "c.zip"}));
        ui::ListBox(d, 1036).SetCurSel(1);
        ui::ListBox files(d, 1169);
        files.SetSel(-1, false);
        files.SetSel(0, true);
        files.SetSel(2, true);
        d.Click(1);
    });
    EXPECT_EQ(mailer::MailerDialogs().Run(mailer::kFileRequestSelect,
                                          {0, {"2:5020/1", "2:5030/2", "", "a.zip", "b.zip", "c.zip"}}),
              1);
    EXPECT_EQ(mailer::RequestPresets().address, "2:5030/2");
    EXPECT_EQ(mailer::RequestPresets().names, "a.zip c.zip");
    D dialog(Outbound(), Util());
    testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
        EXPECT_EQ(d.Text(D::kAddress), "2:5030/2");
        EXPECT_EQ(d.Text(D::kNames), "a.zip c.zip");
        d.Click(D::kExit);
    });
}

TEST_F(FileRequestDialog, ExternalToolAnswersAreAddedAsRequests)
{
    testsupport::WriteFileText(Util() + "/2_5020_1.filelist", "NODELIST.ZIP\n");
    PutScript("freqtool.sh", "printf '%s|' \"$@\" > \"$last/args.txt\"\n"
                             "cp \"$last/exfrtool.out\" \"$last/seen.out\"\n"
                             ": > \"$last/exfrtool.sta\"\n"
                             "printf '\\n \\n2:5020/1 from the list\\n nodelist.zip  files.lst \\n"
                             "2:5020/1.3\\npoint.zip\\n' > \"$last/exfrtool.in\"\n"
                             ": > \"$last/exfrtool.rdy\"\n");
    ConfigureTool("freqtool.sh --quiet \"two words\"");
    testsupport::WriteFileText(Util() + "/exfrtool.in", "stale answer\nold.zip\n");
    int ticks = 0;
    D dialog(Outbound(), Util());
    testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
        ui::testing::ExpectDialog(mailer::CToolWaitDlg::kDialogKey,
                                  [&](ui::Dialog& w) { ticks = RunWait(w, Util() + "/exfrtool.rdy"); });
        testsupport::SelectItem(d, D::kFileLists, 0);
        d.SetText(D::kPassword, "pw");
        d.Click(D::kExternalTool);
        d.Click(D::kExit);
    });
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(testsupport::ReadFileText(Util() + "/args.txt"), "--quiet|two words|" + Util() + "|");
    EXPECT_EQ(testsupport::ReadFileText(Util() + "/seen.out"),
              "+2:5020/1.0 2_5020_1.filelist Boss Sysop,7-495-1234567,XA,V34,CM\n");
    EXPECT_EQ(testsupport::ReadFileText(RequestFile("2_5020_1")), "nodelist.zip !pw\nfiles.lst !pw\n");
    EXPECT_EQ(testsupport::ReadFileText(RequestFile("2_5020_1_3")), "point.zip !pw\n");
}

TEST_F(FileRequestDialog, ASixteenBitToolSeesTheListsUnderShortNamesWhileItRuns)
{
    testsupport::WriteFileText(Util() + "/2_5020_1.filelist", "NODELIST.ZIP\n");
    PutScript("old.sh", "cp \"$last/exfrtool.out\" \"$last/seen.out\"\n"
                        "ls \"$last\" > \"$last/seen.dir\"\n"
                        ": > \"$last/exfrtool.sta\"\n"
                        ": > \"$last/exfrtool.in\"\n"
                        ": > \"$last/exfrtool.rdy\"\n");
    ConfigureTool("old.sh", true);
    D dialog(Outbound(), Util());
    testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
        ui::testing::ExpectDialog(mailer::CToolWaitDlg::kDialogKey,
                                  [&](ui::Dialog& w) { (void)RunWait(w, Util() + "/exfrtool.rdy"); });
        d.Click(D::kExternalTool);
        d.Click(D::kExit);
    });
    const std::string seen = testsupport::ReadFileText(Util() + "/seen.out");
    ASSERT_EQ(seen.size(), std::string(" 2:5020/1.0 00000000.lst Boss Sysop,7-495-1234567,XA,V34,CM\n").size()) << seen;
    const std::string short_name = seen.substr(12, 12);
    EXPECT_TRUE(short_name.ends_with(".lst")) << seen;
    const std::string listing = testsupport::ReadFileText(Util() + "/seen.dir");
    EXPECT_NE(listing.find(short_name), std::string::npos) << listing;
    EXPECT_EQ(listing.find("2_5020_1.filelist"), std::string::npos) << listing;
    // The long names are back once the tool is done.
    EXPECT_TRUE(fs::exists(Util() + "/2_5020_1.filelist"));
    EXPECT_FALSE(fs::exists(Util() + "/" + short_name));
    EXPECT_FALSE(fs::exists(Util() + "/long2shr.inf"));
}

TEST_F(FileRequestDialog, ScheduleAddsTheRequestAndOpensTheEventSetupForTheAddress)
{
    std::vector<core::DialogCall> calls;
    const core::DialogRegistration events(mailproc::MailProcessingDialogs(), mailproc::kEventManager,
                                          [&](const core::DialogCall& call) {
                                              calls.push_back(call);
                                              return 1;
                                          });
    D dialog(Outbound(), Util());
    testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
        d.SetText(D::kAddress, "2:5020/77");  // refused: no event
        d.SetText(D::kNames, "a.zip");
        d.Click(D::kSchedule);
        d.SetText(D::kAddress, " 2:5020/1 ");
        d.Click(D::kSchedule);
        d.Click(D::kExit);
    });
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].number, 1);
    EXPECT_EQ(calls[0].texts, std::vector<std::string>{"2:5020/1"});
    EXPECT_EQ(testsupport::ReadFileText(RequestFile("2_5020_1")), "a.zip \n");
}

TEST_F(FileRequestDialog, ExternalToolFailuresEndTheWait)
{
    PutScript("nostart.sh", "exit 0\n");
    PutScript("noready.sh", ": > \"$last/exfrtool.sta\"\n");
    const struct
    {
        const char* command;
        const char* wait_for;  // the file the tool writes before the wait looks, empty: none
        int ticks;             // how long the wait lasted, -1: no wait
        const char* box;
    } cases[] = {
        {"", "", -1, "No external request tool is configured."},
        {"missing-tool", "", -1, "Cannot start the program: The specified file was not found"},
        {"nostart.sh", "", 30, "The external request tool did not start."},
        {"noready.sh", "exfrtool.sta", 1201, "The external request tool gave no answer within 300 seconds."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ui::testing::ClearBoxLog();
        fs::remove(m_dir / "exfrtool.cfg");
        if (*c.command != 0)
            ConfigureTool(c.command);
        int ticks = -1;
        D dialog(Outbound(), Util());
        testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
            if (c.ticks >= 0)
                ui::testing::ExpectDialog(mailer::CToolWaitDlg::kDialogKey, [&](ui::Dialog& w) {
                    ticks = RunWait(w, *c.wait_for == 0 ? "" : Util() + "/" + c.wait_for);
                });
            d.Click(D::kExternalTool);
            d.Click(D::kExit);
        });
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.box});
        EXPECT_EQ(ui::testing::PendingDialogScripts(), 0u);
    }
    EXPECT_FALSE(fs::exists(Outbound() + "/2_5020_1"));
}

}  // namespace
