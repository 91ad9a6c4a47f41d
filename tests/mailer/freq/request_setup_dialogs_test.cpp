// The request setup dialogs without a screen: the lines they write, what the server's lists hold after Save and
// Cancel, the import of served folders, the magic export and the external tool's refusal of a folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config/config_list.h"
#include "core/dialogs/notices.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/freq/request_lists.h"
#include "mailer/freq/setup/ext_freq_cfg_dlg.h"
#include "mailer/freq/setup/magic_cfg_dlg.h"
#include "mailer/freq/setup/req_path_cfg_dlg.h"
#include "mailer/freq/setup/request_dialog_registration.h"
#include "mailer/setup/mailer_dialogs.h"
#include "platform/ui/application.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "tests/mailer/freq/request_fixture.h"
#include "tests/support/dialog_script.h"

namespace {

namespace ui = platform::ui;
using mailer::RequestList;

class RecordedNotices : public core::NoticeWindows
{
public:
    void ShowNotice(std::string_view text, int milliseconds) override
    {
        shown.push_back(std::string(text) + "/" + std::to_string(milliseconds));
    }
    int AskTimedQuestion(std::string_view, int default_answer, int, std::string_view, std::string_view) override
    {
        return default_answer;
    }
    std::vector<std::string> shown;
};

class RequestSetupDialogs : public freqfix::RequestStation
{
protected:
    void SetUp() override
    {
        RequestStation::SetUp();
        std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        core::SetNoticeWindows(&m_notices);
    }
    void TearDown() override
    {
        core::SetNoticeWindows(nullptr);
        EXPECT_EQ(ui::testing::Failures(), std::vector<std::string>{});
        RequestStation::TearDown();
    }
    static std::vector<std::string> FileLines(const char* name)
    {
        core::CConfigList list;
        (void)list.LoadList(name, 0);
        return list.Items();
    }
    static void SaveFile(const char* name, const std::vector<std::string>& lines)
    {
        core::CConfigList list;
        list.Assign(lines);
        ASSERT_EQ(list.SaveList(name, 0), 1);
    }

    RecordedNotices m_notices;
};

TEST(RequestSetupLines, AddTrimsAndNeedsItsFields)
{
    struct Case
    {
        std::vector<std::string> fields;
        std::size_t required;
        const char* want;  // nullptr: nothing is added
    };
    const Case cases[] = {
        {{" NEWS ", "\t/srv/news/*.TXT ", " pw"}, 2, "NEWS\t/srv/news/*.TXT\tpw\t"},
        {{"NEWS", "/srv/news/*.TXT", ""}, 2, "NEWS\t/srv/news/*.TXT\t\t"},
        {{"NEWS", "  ", "pw"}, 2, nullptr},  // a magic needs its path
        {{"", "/srv/x", ""}, 2, nullptr},
        {{" /srv/pub ", ""}, 1, "/srv/pub\t\t"},
        {{" ", "pw"}, 1, nullptr},  // a served folder needs its folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields[0] + "|" + c.fields[1]);
        const auto line = mailer::RequestListLineToAdd(c.fields, c.required);
        EXPECT_EQ(line.value_or("<none>"), c.want ? c.want : "<none>");
    }
}

TEST(RequestSetupLines, MagicExportAndPathImport)
{
    EXPECT_EQ(
        mailer::MagicExportText({"NEWS\t/srv/news/*.TXT\tsecret\t", "FILES\t/srv/files.lst\t\t", "ONE\t/srv/one\tx\t"}),
        "NEWS                 /srv/news/*.TXT                                         !secret\n"
        "FILES                /srv/files.lst                                          \n"
        "ONE                  /srv/one                                                x\n");

    const std::vector<std::string> served = {"/srv/Pub\tpw\t"};
    const std::vector<std::string> tics = {"SOFT\t2:5020/1\tSoft\t/SRV/PUB\t0\t",
                                           "NODES\t2:5020/1\tNodes\t/srv/nodes\t0\t", "EMPTY\t2:5020/1\tNone\t\t0\t"};
    const std::vector<std::string> areas = {"/srv/nodes\tNodelists\t10\t", "/srv/bbs\tBBS\t10\t"};
    const auto once = mailer::ImportRequestPaths(served, tics, areas);
    EXPECT_EQ(once, (std::vector<std::string>{"/srv/Pub\tpw\t", "/srv/nodes\t\t", "/srv/bbs\t\t"}));
    EXPECT_EQ(mailer::ImportRequestPaths(once, tics, areas), once);  // the second import adds nothing
}

TEST_F(RequestSetupDialogs, MagicsCancelLeavesFileAndServerAsTheyWereSaveSetsBoth)
{
    using D = mailer::CMagicCfgDlg;
    SetLists({"zeta\t/srv/z/*.*\t\t", "Alpha\t/srv/a/*.ZIP\tpw\t"}, {});
    const std::vector<std::string> before = FileLines(mailer::kMagicListFile);
    D cancelled;
    EXPECT_EQ(testsupport::RunScripted(
                  cancelled,
                  [](ui::Dialog& d) {
                      // Sorted by name without regard to case; the first line shown.
                      EXPECT_EQ(testsupport::ListItems(d, D::kList),
                                (std::vector<std::string>{"Alpha\t/srv/a/*.ZIP\tpw\t", "zeta\t/srv/z/*.*\t\t"}));
                      EXPECT_EQ(d.Text(D::kName), "Alpha");
                      EXPECT_EQ(d.Text(D::kPath), "/srv/a/*.ZIP");
                      EXPECT_EQ(d.Text(D::kPassword), "pw");
                      d.TypeText(D::kName, " NEW ");
                      d.TypeText(D::kPath, "/srv/new/*");
                      d.Click(D::kAdd);
                      EXPECT_EQ(testsupport::ListItems(d, D::kList).size(), 3u);
                      d.Click(D::kCancel);
                  }),
              ui::kIdCancel);
    EXPECT_EQ(FileLines(mailer::kMagicListFile), before);
    EXPECT_EQ(mailer::RequestListLines(RequestList::Magics), before);

    D saved;
    EXPECT_EQ(testsupport::RunScripted(saved,
                                       [](ui::Dialog& d) {
                                           d.TypeText(D::kPath, "");
                                           d.Click(D::kAdd);  // no path: nothing happens, no beep
                                           EXPECT_EQ(testsupport::ListItems(d, D::kList).size(), 2u);
                                           EXPECT_EQ(ui::testing::BeepCount(), 0);
                                           testsupport::SelectItem(d, D::kList, 1);
                                           d.TypeText(D::kName, "");
                                           d.TypeText(D::kPath, " /srv/z/*.* ");
                                           d.Click(D::kSet);  // as typed, an empty name kept
                                           EXPECT_EQ(ui::ListBox(d, D::kList).CurSel(), 1);
                                           testsupport::SelectItem(d, D::kList, 0);
                                           d.Click(D::kDelete);
                                           EXPECT_EQ(ui::ListBox(d, D::kList).CurSel(), 0);
                                           d.Click(D::kSave);
                                       }),
              ui::kIdOk);
    const std::vector<std::string> after = {"\t /srv/z/*.* \t\t"};
    EXPECT_EQ(FileLines(mailer::kMagicListFile), after);
    EXPECT_EQ(mailer::RequestListLines(RequestList::Magics), after);
    EXPECT_EQ(std::filesystem::status(m_dir / "magics.cfg").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(RequestSetupDialogs, MagicsExportToAFileOrFail)
{
    using D = mailer::CMagicCfgDlg;
    SetLists({"NEWS\t/srv/news/*.TXT\tsecret\t"}, {});
    const std::string target = m_dir / "magics.txt";
    ui::testing::QueueFileAnswer(target);
    ui::testing::QueueFileAnswer(m_dir / "missing/folder/magics.txt");
    D dialog;
    (void)testsupport::RunScripted(dialog, [](ui::Dialog& d) {
        d.Click(D::kExport);
        d.Click(D::kExport);
        d.Click(D::kCancel);
    });
    EXPECT_EQ(testsupport::ReadFileText(target), mailer::MagicExportText({"NEWS\t/srv/news/*.TXT\tsecret\t"}));
    EXPECT_EQ(m_notices.shown, (std::vector<std::string>{"Done/400", "Failed/400"}));
}

TEST_F(RequestSetupDialogs, RequestPathsBeepImportAndSave)
{
    using D = mailer::CReqPathCfgDlg;
    SetLists({}, {"/srv/Pub\t\t"});
    SaveFile("tics.cfg", {"SOFT\t2:5020/1\tSoft\t/SRV/PUB\t0\t", "NODES\t2:5020/1\tNodes\t/srv/nodes\t0\t"});
    SaveFile(mailer::kBbsAreaFile, {"/srv/bbs\tBBS\t10\t\t\t\t\t\t\t\t\t\t"});
    D dialog;
    EXPECT_EQ(testsupport::RunScripted(dialog,
                                       [](ui::Dialog& d) {
                                           d.TypeText(D::kDirectory, "  ");
                                           d.TypeText(D::kPassword, "pw");
                                           d.Click(D::kAdd);
                                           EXPECT_EQ(ui::testing::BeepCount(), 1);
                                           ui::testing::QueueBoxAnswer(ui::kIdNo);
                                           d.Click(D::kImport);
                                           EXPECT_EQ(testsupport::ListItems(d, D::kList).size(), 1u);
                                           ui::testing::QueueBoxAnswer(ui::kIdYes);
                                           d.Click(D::kImport);
                                           ui::testing::QueueBoxAnswer(ui::kIdYes);
                                           d.Click(D::kImport);
                                           d.TypeText(D::kDirectory, "/srv/secret ");
                                           d.TypeText(D::kPassword, " Key");
                                           d.Click(D::kAdd);
                                           d.Click(D::kSave);
                                       }),
              ui::kIdOk);
    const std::vector<std::string> want = {"/srv/Pub\t\t", "/srv/nodes\t\t", "/srv/bbs\t\t", "/srv/secret\tKey\t"};
    EXPECT_EQ(FileLines(mailer::kRequestPathFile), want);
    EXPECT_EQ(mailer::RequestListLines(RequestList::Paths), want);
    const auto boxes = ui::testing::BoxLog();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_NE(boxes[0].text.find("request paths"), std::string::npos) << boxes[0].text;
}

TEST_F(RequestSetupDialogs, TheExternalToolRefusesAFolderAndKeepsTwoLines)
{
    using D = mailer::CExtFreqCfgDlg;
    core::CConfigList tool;
    tool.AddTail("oldtool -x");
    tool.AddTail("1");
    D dialog(tool);
    EXPECT_EQ(testsupport::RunScripted(dialog,
                                       [](ui::Dialog& d) {
                                           EXPECT_EQ(d.Text(D::kCommand), "oldtool -x");
                                           EXPECT_EQ(d.GetCheck(D::kSixteenBit), 1);
                                           for (const char* refused : {"bin\\freq", "c:freq"}) {
                                               d.TypeText(D::kCommand, refused);
                                               d.Click(D::kSave);  // refused: the dialog stays
                                           }
                                           d.TypeText(D::kCommand, "freqtool %f");
                                           d.SetCheck(D::kSixteenBit, 0);
                                           d.Click(D::kSave);
                                       }),
              ui::kIdOk);
    ASSERT_EQ(ui::testing::BoxLog().size(), 2u);
    EXPECT_NE(ui::testing::BoxLog()[0].text.find("must not contain a path"), std::string::npos);
    EXPECT_EQ(tool.Items(), (std::vector<std::string>{"freqtool %f", "0"}));
    EXPECT_EQ(FileLines(mailer::kRequestToolFile), tool.Items());

    tool.AddTail("changed");
    D cancelled(tool);
    EXPECT_EQ(testsupport::RunScripted(cancelled, [](ui::Dialog& d) { d.Click(D::kCancel); }), ui::kIdCancel);
    EXPECT_EQ(tool.Items(), (std::vector<std::string>{"freqtool %f", "0"}));
}

TEST_F(RequestSetupDialogs, TheMenusOpenTheDialogsInPlaceOfTheirStandIns)
{
    core::CConfigList tool;
    mailer::RegisterRequestDialogs(tool);
    for (const char* key : {mailer::kRequestPaths, mailer::kMagicNames, mailer::kExternalRequestTool}) {
        ui::testing::ExpectDialog(key, [](ui::Dialog& d) { d.Click(ui::kIdCancel); });
        EXPECT_EQ(mailer::MailerDialogs().Run(key), ui::kIdCancel) << key;
    }
    EXPECT_EQ(ui::testing::PendingDialogScripts(), 0u);
}

}  // namespace
