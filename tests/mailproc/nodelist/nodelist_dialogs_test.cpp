// The node picker and the nodelist setup dialogs without a screen: the rows they show, what their buttons do
// with the lists, files and keys, and the picker as the address resolver's chooser over a compiled nodelist.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/address/address_resolution.h"
#include "core/address/node_lookup_service.h"
#include "core/config/program_lists.h"
#include "core/settings/profile_settings.h"
#include "mailproc/nodelist/dialogs/nodelist_cfg_dlg.h"
#include "mailproc/nodelist/dialogs/nodelist_select_dlg.h"
#include "mailproc/nodelist/dialogs/nodelist_setup_rules.h"
#include "mailproc/nodelist/dialogs/private_nodes_dlg.h"
#include "mailproc/nodelist/dialogs/tel_trans_dlg.h"
#include "mailproc/nodelist/nodelist_compiler.h"
#include "mailproc/nodelist/nodelist_lookup_service.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "tests/mailproc/nodelist/nodelist_fixture.h"

namespace mailproc {
namespace {

namespace ui = platform::ui;

class NodelistDialogs : public nltest::NodelistTest
{
protected:
    template <class Dialog> int Run(Dialog& dialog, std::function<void(ui::Dialog&)> script)
    {
        ui::testing::ExpectDialog(dialog.Key(), std::move(script));
        return dialog.DoModal();
    }
    static std::vector<std::string> Rows(ui::Dialog& d, int id)
    {
        ui::ListBox list(d, id);
        std::vector<std::string> rows;
        for (int i = 0; i < list.Count(); ++i)
            rows.push_back(list.Text(i));
        return rows;
    }
    static std::vector<std::string> Column(ui::Dialog& d, int id, int column)
    {
        ui::ListView list(d, id);
        std::vector<std::string> cells;
        for (int i = 0; i < list.Count(); ++i)
            cells.push_back(list.ItemText(i, column));
        return cells;
    }
    static void SelectRow(ui::Dialog& d, int id, int row)
    {
        ui::ListBox(d, id).SetCurSel(row);
        d.SendNotify(id, ui::Notify::SelChange);
    }
    static void SelectItem(ui::Dialog& d, int id, int row)
    {
        ui::ListView list(d, id);
        list.SetSelected(-1, false);
        list.SetSelected(row, true);
        list.SetFocused(row);
        d.SendNotify(id, ui::Notify::SelChange);
    }
    // The lines of a list file, and a list file of lines.
    std::vector<std::string> File(const std::string& name)
    {
        core::CConfigList list;
        (void)list.LoadList(m_dir / name, 0);
        return {list.begin(), list.end()};
    }
    void WriteList(const std::string& name, const std::vector<std::string>& lines)
    {
        core::CConfigList list;
        for (const std::string& line : lines)
            list.AddTail(line);
        ASSERT_EQ(list.SaveList(m_dir / name, 0), 1);
    }
    using Lines = std::vector<std::string>;
};

TEST(NodelistSetupLines, FieldsOfTheThreeFiles)
{
    EXPECT_EQ(FormatNodelistCfgLine({"Zone 2", "NODELIST", "NODEDIFF", "2", true}), "Zone 2\tNODELIST\tNODEDIFF\t2\t1");
    // A typed TAB or line end cannot shift the fields.
    EXPECT_EQ(FormatNodelistCfgLine({"a\tb", "N\r\n", "", "", false}), "a b\tN  \t\t\t0");
    const struct
    {
        const char* line;
        const char* mark;
    } marks[] = {{"d\tl\tn\t2\t+", "+"}, {"d\tl\tn\t2\t1", "+"}, {"d\tl\tn\t2\t10", "+"},
                 {"d\tl\tn\t2\t0", " "}, {"d\tl\tn\t2\t", " "},  {"d\tl\tn", " "}};
    for (const auto& m : marks)
        EXPECT_EQ(PointlistMark(m.line), m.mark) << m.line;
    EXPECT_TRUE(SplitNodelistCfgLine("d\tl\tn\t2\t+").pointlist);

    EXPECT_EQ(TelTransLine("7-495-", "8-"), "7-495-\t8-");
    EXPECT_FALSE(TelTransLine("", "8-"));
    EXPECT_FALSE(TelTransLine("7-", ""));

    EXPECT_EQ(FormatPrivateNodeLine({"Ivan", "2:5020/9999", "7-495-1", "My friend"}),
              "Ivan\t2:5020/9999\t7-495-1\tMy friend\t\t\t");
    EXPECT_EQ(SplitPrivateNodeLine("Ivan\t2:5020/9999\t7-495-1\tMy friend\t\t\t").description, "My friend");
}

TEST_F(NodelistDialogs, SetupShowsEditsAndSavesTheListsAndPrefixes)
{
    WriteConfig({"Zone 2\tNODELIST\tNODEDIFF\t2\t0", "Points\tPOINTS24\tPNTDIFF\t2\t+"});
    WriteProfile("Prefixes", "CountryPref", "7-");
    WriteProfile("Prefixes", "Exclude", "3,4");
    using D = CNodelistCfgDlg;
    D dialog;
    EXPECT_EQ(Run(dialog,
                  [&](ui::Dialog& d) {
                      EXPECT_EQ(Column(d, D::kList, 0), (std::vector<std::string>{"Zone 2", "Points"}));
                      EXPECT_EQ(Column(d, D::kList, 4), (std::vector<std::string>{" ", "+"}));
                      EXPECT_EQ(d.Text(D::kCountryPref), "7-");
                      EXPECT_EQ(d.Text(D::kExclude), "3,4");
                      SelectItem(d, D::kList, 1);
                      EXPECT_EQ(d.Text(D::kListName), "POINTS24");
                      EXPECT_EQ(d.Text(D::kDiffName), "PNTDIFF");
                      EXPECT_EQ(d.GetCheck(D::kPointlist), 1);
                      // Add a list from the edits, change it with Set, drop the first list.
                      d.SetText(D::kDescription, "Zone 1");
                      d.SetText(D::kListName, "Z1LIST");
                      d.SetText(D::kZone, "1");
                      d.SetCheck(D::kPointlist, 0);
                      d.Click(D::kAdd);
                      EXPECT_TRUE(ui::ListView(d, D::kList).IsSelected(2));
                      d.SetText(D::kDiffName, "Z1DIFF");
                      d.Click(D::kSet);
                      SelectItem(d, D::kList, 0);
                      d.Click(D::kDelete);
                      EXPECT_EQ(Column(d, D::kList, 0), (std::vector<std::string>{"Points", "Zone 1"}));
                      EXPECT_TRUE(ui::ListView(d, D::kList).IsSelected(0));  // the first, as none is before
                      d.SetText(D::kCityPref, "495");
                      d.SetText(D::kExclude, "");
                      d.Click(D::kSave);
                  }),
              ui::kIdOk);
    EXPECT_EQ(File("nodelist.cfg"), (Lines{"Points\tPOINTS24\tPNTDIFF\t2\t+", "Zone 1\tZ1LIST\tZ1DIFF\t1\t0"}));
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Prefixes, "CityPref", "x"), "495");
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Prefixes, "CountryPref", "x"), "7-");
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Prefixes, "Exclude", "x"), "");
}

TEST_F(NodelistDialogs, SetupCancelAfterAddLeavesTheFileAndKeys)
{
    WriteConfig({"Zone 2\tNODELIST\tNODEDIFF\t2\t+"});
    const Lines before = File("nodelist.cfg");
    using D = CNodelistCfgDlg;
    D dialog;
    EXPECT_EQ(Run(dialog,
                  [&](ui::Dialog& d) {
                      d.SetText(D::kListName, "OTHER");
                      d.Click(D::kAdd);
                      d.SetText(D::kCountryPref, "49-");
                      d.Click(D::kCancel);
                  }),
              ui::kIdCancel);
    EXPECT_EQ(File("nodelist.cfg"), before);
    EXPECT_EQ(dialog.Lines().GetCount(), 1);  // the list as the file holds it
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Prefixes, "CountryPref", "none"), "none");
}

TEST_F(NodelistDialogs, ASaveThatCannotWriteSaysSoAndKeepsTheDialogOpen)
{
    std::filesystem::create_directory(m_dir / "nodelist.cfg");  // no file can be written there
    using D = CNodelistCfgDlg;
    D dialog;
    EXPECT_EQ(Run(dialog,
                  [&](ui::Dialog& d) {
                      d.SetText(D::kListName, "NODELIST");
                      d.Click(D::kAdd);
                      d.Click(D::kSave);
                      EXPECT_TRUE(Shown("E_FILERROR"));
                      EXPECT_EQ(dialog.Lines().GetCount(), 1);  // what was added is still there
                      d.Click(D::kCancel);
                  }),
              ui::kIdCancel);
}

TEST_F(NodelistDialogs, TranslationsRefuseEmptyFieldsSaveAndCancelReloads)
{
    WriteList("teltrans.cfg", {"8-\t7-", "7-495-\t"});
    core::PhoneTranslationList().RemoveAll();
    (void)core::PhoneTranslationList().LoadList("teltrans.cfg", 0);
    using D = CTelTransDlg;
    {
        D dialog;
        EXPECT_EQ(Run(dialog,
                      [&](ui::Dialog& d) {
                          EXPECT_EQ(Rows(d, D::kList), (std::vector<std::string>{"7-495-\t", "8-\t7-"}));  // sorted
                          const int beeps = ui::testing::BeepCount();
                          d.SetText(D::kPrefix, "7-812-");
                          d.Click(D::kAdd);  // no replacement
                          d.SetText(D::kPrefix, "");
                          d.SetText(D::kReplacement, "8-812-");
                          d.Click(D::kAdd);  // no prefix
                          EXPECT_EQ(ui::testing::BeepCount(), beeps + 2);
                          d.SetText(D::kPrefix, "7-812-");
                          d.Click(D::kAdd);
                          SelectRow(d, D::kList, 0);
                          d.Click(D::kDelete);
                          EXPECT_EQ(Rows(d, D::kList), (std::vector<std::string>{"8-\t7-", "7-812-\t8-812-"}));
                          d.Click(D::kCancel);
                      }),
                  ui::kIdCancel);
    }
    // Cancel read the file again.
    EXPECT_EQ(core::PhoneTranslationList().GetCount(), 2);
    EXPECT_EQ(core::PhoneTranslationList().GetAt(1), "7-495-\t");
    {
        D dialog;
        EXPECT_EQ(Run(dialog,
                      [&](ui::Dialog& d) {
                          d.SetText(D::kPrefix, "7-812-");
                          d.SetText(D::kReplacement, "8-812-");
                          d.Click(D::kAdd);
                          d.Click(D::kSave);
                      }),
                  ui::kIdOk);
    }
    EXPECT_EQ(File("teltrans.cfg"), (Lines{"7-495-\t", "8-\t7-", "7-812-\t8-812-"}));
    core::PhoneTranslationList().RemoveAll();
}

TEST_F(NodelistDialogs, PrivateNodesSaveWritesOkAndCancelDoNot)
{
    WritePrivateNodes({"Zoe\t2:5020/9998\t7-1\tSecond\t\t\t", "Anna\t2:5020/9999\t7-2\tFirst\t\t\t"});
    const Lines before = File("addnodes.cfg");
    using D = CPrivateNodesDlg;
    for (const int leave : {D::kOk, D::kCancel}) {
        D dialog;
        (void)Run(dialog, [&](ui::Dialog& d) {
            // Sorted by name, the first selected and shown.
            EXPECT_EQ(Rows(d, D::kList)[0], "Anna\t2:5020/9999\t7-2\tFirst\t\t\t");
            EXPECT_EQ(d.Text(D::kAddress), "2:5020/9999");
            d.SetText(D::kName, "Boris");
            d.Click(D::kAdd);
            d.Click(leave);
        });
        EXPECT_EQ(File("addnodes.cfg"), before) << leave;
    }
    D dialog;
    EXPECT_EQ(Run(dialog,
                  [&](ui::Dialog& d) {
                      EXPECT_EQ(Rows(d, D::kList).size(), 2u);  // the file's contents again
                      SelectRow(d, D::kList, 1);
                      EXPECT_EQ(d.Text(D::kName), "Zoe");
                      d.SetText(D::kDescription, "Changed");
                      d.Click(D::kSet);
                      EXPECT_EQ(ui::ListBox(d, D::kList).CurSel(), 1);
                      SelectRow(d, D::kList, 0);
                      d.Click(D::kDelete);
                      d.SetText(D::kName, "Boris");
                      d.SetText(D::kAddress, "2:5030/1");
                      d.SetText(D::kPhone, "");
                      d.SetText(D::kDescription, "");
                      d.Click(D::kAdd);
                      d.Click(D::kSave);
                  }),
              ui::kIdOk);
    EXPECT_EQ(File("addnodes.cfg"), (Lines{"Zoe\t2:5020/9998\t7-1\tChanged\t\t\t", "Boris\t2:5030/1\t\t\t\t\t"}));
}

core::NodeInfo Result(const char* sysop, std::uint16_t net, std::uint16_t node)
{
    core::NodeInfo r;
    r.sysop = sysop;
    r.system = "own system";
    r.location = "own town";
    r.phone = "own phone";
    r.rest = "own flags";
    r.zone = 2;
    r.net = net;
    r.node = node;
    return r;
}

TEST_F(NodelistDialogs, PickerRowsSortingAndChoice)
{
    const std::vector<core::NodeInfo> results = {Result("Ivan Petrov", 100, 1), Result("ivan Sidorov", 20, 1),
                                                 Result("Ivan Adamov", 5030, 7)};
    // The look-up by address finds the first two; the third keeps its own texts.
    const AddressLookup lookup = [](const core::NodeInfo& r, core::NodeInfo& out) {
        if (r.net == 5030)
            return false;
        out = r;
        out.system = "BBS " + std::to_string(r.net);
        out.location = r.net == 100 ? "Zelenograd" : "Moscow";
        out.phone = "7-" + std::to_string(r.net);
        out.rest = r.net == 100 ? "CM,XA\nrest" : "V34";
        return true;
    };
    using D = CNodelistSelectDlg;
    std::vector<ui::Point> menus;
    const SortMenu menu = [&](ui::Point at, ui::Dialog*) { menus.push_back(at); };
    D picker(results, lookup, menu);
    EXPECT_EQ(Run(picker,
                  [&](ui::Dialog& d) {
                      EXPECT_EQ(Rows(d, D::kList),
                                (std::vector<std::string>{
                                    "Ivan Petrov\t2:100/1.0\tCM,XA\tBBS 100\tZelenograd\t7-100",
                                    "ivan Sidorov\t2:20/1.0\tV34\tBBS 20\tMoscow\t7-20",
                                    "Ivan Adamov\t2:5030/7.0\town flags\town system\town town\town phone"}));
                      d.Click(D::kOk);  // nothing selected: the picker stays
                      EXPECT_EQ(picker.Chosen(), -1);
                      ui::MouseEvent right;
                      right.button = ui::MouseButton::Right;
                      right.down = true;
                      right.screen = {40, 50};
                      EXPECT_FALSE(picker.PreTranslateMouse(right));  // not in the list
                      EXPECT_TRUE(menus.empty());
                      right.control_id = D::kList;
                      EXPECT_TRUE(picker.PreTranslateMouse(right));
                      ASSERT_EQ(menus.size(), 1u);
                      EXPECT_EQ(menus[0].x, 40);
                      // As text, not as numbers: 2:5030/7 last, 2:20/1 after 2:100/1.
                      d.SendCommand(D::kSortByAddress);
                      EXPECT_EQ(Rows(d, D::kList)[2].substr(0, 11), "Ivan Adamov");
                      d.SendCommand(D::kSortByName);
                      d.SendCommand(D::kSortByAddress);
                      EXPECT_EQ(Rows(d, D::kList)[0].substr(0, 11), "Ivan Petrov");
                      EXPECT_EQ(Rows(d, D::kList)[1].substr(0, 12), "ivan Sidorov");
                      d.SendCommand(D::kSortByTown);
                      EXPECT_EQ(Rows(d, D::kList)[0].substr(0, 12), "ivan Sidorov");
                      d.SendCommand(D::kSortByName);  // by the sysop, without regard to case
                      EXPECT_EQ(Rows(d, D::kList)[2].substr(0, 12), "ivan Sidorov");
                      d.SendCommand(D::kSortByPhone);
                      EXPECT_EQ(Rows(d, D::kList)[2].substr(0, 11), "Ivan Adamov");
                      // The row keeps its result: the first row now is the second result.
                      d.SendCommand(D::kSortByBbsName);
                      ui::ListBox(d, D::kList).SetCurSel(0);
                      d.SendNotify(D::kList, ui::Notify::DoubleClicked);
                  }),
              ui::kIdOk);
    EXPECT_EQ(picker.Chosen(), 0);  // "BBS 100" sorts first

    D cancelled(results, lookup);
    EXPECT_EQ(Run(cancelled,
                  [&](ui::Dialog& d) {
                      SelectRow(d, D::kList, 1);
                      d.Click(D::kCancel);
                  }),
              ui::kIdCancel);
    EXPECT_EQ(cancelled.Chosen(), -1);
}

TEST_F(NodelistDialogs, SeveralNamesInTheNodelistOpenThePicker)
{
    testsupport::WriteFileText(InNodelist("NODELIST.123"),
                               nltest::NodelistText(123, {"Zone,2,Zone_Two,Europe,Zone_Coordinator,7-1-1,33600,CM",
                                                          "Host,5020,Moscow_Net,Moscow,Net_Coord,7-495-1,33600,CM",
                                                          ",1,Node_One,Moscow,Ivan_Petrov,7-495-1111,33600,CM,XA",
                                                          ",7,Node_Seven,Moscow,Ivan_Petrov,7-495-7777,9600,V34"}));
    WriteConfig({"Fido zone 2\tNODELIST\tNODEDIFF\t0\t0"});
    CompileNodelists({[] {}});
    core::SetNodeLookupService(&NodelistLookupService());
    InstallNodePicker({});
    for (const bool choose : {true, false}) {
        ui::testing::ExpectDialog(CNodelistSelectDlg::kDialogKey, [&](ui::Dialog& d) {
            const std::vector<std::string> rows = Rows(d, CNodelistSelectDlg::kList);
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[1], "Ivan Petrov\t2:5020/7.0\t9600,V34\tNode Seven\tMoscow\t7-495-7777");
            if (!choose) {
                d.Click(CNodelistSelectDlg::kCancel);
                return;
            }
            ui::ListBox(d, CNodelistSelectDlg::kList).SetCurSel(1);
            d.Click(CNodelistSelectDlg::kOk);
        });
        std::string address, info;
        int error = 0;
        const int found = core::ResolveAddress("Ivan Petrov", address, info, true, false, false, &error, false, true);
        EXPECT_EQ(found, choose ? 1 : 0);
        EXPECT_EQ(address, choose ? "2:5020/7" : "");
        EXPECT_EQ(error, choose ? 0 : core::kResolveChoiceCancelled);
        EXPECT_EQ(ui::testing::PendingDialogScripts(), 0u);
    }
    core::SetNodeChooser({});
    core::SetNodeLookupService(nullptr);
}

}  // namespace
}  // namespace mailproc
