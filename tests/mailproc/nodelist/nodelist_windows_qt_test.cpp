// The node picker, the three nodelist setup dialogs and the nodelist and purge status windows drawn by the Qt
// backend off screen, in English, German and Russian: PNG files in the build's "screenshots" folder for a person
// to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config/config_list.h"
#include "core/config/program_lists.h"
#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/area_purge.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailproc/jobs/purge_status_service.h"
#include "mailproc/nodelist/dialogs/nodelist_cfg_dlg.h"
#include "mailproc/nodelist/dialogs/nodelist_select_dlg.h"
#include "mailproc/nodelist/dialogs/private_nodes_dlg.h"
#include "mailproc/nodelist/dialogs/tel_trans_dlg.h"
#include "mailproc/status/nodelist_status_dlg.h"
#include "mailproc/status/purge_status_dlg.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "tests/support/png_size.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace mailproc {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

void SaveList(const std::string& path, const std::vector<std::string>& lines)
{
    core::CConfigList list;
    for (const std::string& line : lines)
        list.AddTail(line);
    ASSERT_EQ(list.SaveList(path, 0), 1);
}

core::NodeInfo Node(const char* sysop, const char* system, const char* town, const char* phone, const char* rest,
                    std::uint16_t net, std::uint16_t node)
{
    core::NodeInfo n;
    n.sysop = sysop;
    n.system = system;
    n.location = town;
    n.phone = phone;
    n.rest = rest;
    n.zone = 2;
    n.net = net;
    n.node = node;
    return n;
}

class NodelistWindowScreens : public testsupport::QtScreenTest
{
protected:
    void SetUp() override
    {
        QtScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        testsupport::WriteFileText(m_dir / "vesk.ini", "[Prefixes]\nCountryPref=7-\nCountryRepl=8-\nCityPref=495\n"
                                                       "InternatPref=9,\nExclude=3,4,5\n");
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        SaveList(m_dir / "nodelist.cfg", {"Fidonet zone 2\tNODELIST\tNODEDIFF\t2\t0",
                                          "Points of region 50\tPNT5020\tPNTDIFF\t2\t1", "Othernet\tOTHERNL\t\t0\t0"});
        SaveList(m_dir / "addnodes.cfg", {"Ivan Petrov\t2:5020/9999\t7-495-1234567\tMy friend's box\t\t\t",
                                          core::AnsiText("Анна Смирнова") + "\t2:5030/9998\t7-812-7654321\t" +
                                              core::AnsiText("Станция дома") + "\t\t\t"});
        SaveList(m_dir / "teltrans.cfg", {"7-495-\t", "7-\t8-"});
        core::PhoneTranslationList().RemoveAll();
        (void)core::PhoneTranslationList().LoadList("teltrans.cfg", 0);
    }
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        core::PhoneTranslationList().RemoveAll();
        QtScreenTest::TearDown();
    }

    void Language(int language)
    {
        const std::string file = testsupport::ReadFileText(testsupport::SourceDir() + "/data/lang.def");
        core::SetLanguageTable(language == core::kLangEnglish ? std::vector<std::string>{}
                                                              : core::ParseLanguageSection(file, language).entries);
        core::SetUiLanguage(language);
    }
    void Keep(const std::string& png, const std::string& file)
    {
        int width = 0, height = 0;
        ASSERT_TRUE(testsupport::PngSize(png, width, height));
        EXPECT_GT(width, 300);
        EXPECT_GT(height, 200);
        fs::copy_file(png, testsupport::ScreenshotsDir() / file, fs::copy_options::overwrite_existing);
    }
    // Shows the modal dialog, lets the script fill it, saves the PNG and leaves through the button.
    void Shoot(ui::Dialog& dialog, const std::string& file, int leave, const std::function<void(ui::Dialog&)>& fill)
    {
        const std::string png = m_dir / file;
        ui::testing::ExpectDialog(dialog.Key(), [&](ui::Dialog& d) {
            fill(d);
            EXPECT_TRUE(d.SaveImage(png));
            d.Click(leave);
        });
        (void)dialog.DoModal();
        Keep(png, file);
    }
    // The modeless window, shown.
    void ShootWindow(ui::Dialog& window, const std::string& file)
    {
        window.ShowWindow(true);
        const std::string png = m_dir / file;
        EXPECT_TRUE(window.SaveImage(png));
        Keep(png, file);
    }

    testsupport::TempDir m_dir;
};

TEST_F(NodelistWindowScreens, SixWindowsInThreeLanguages)
{
    const std::vector<core::NodeInfo> found = {
        Node("Ivan Petrov", "Moscow Central BBS", "Moscow", "7-495-111-2233", "33600,CM,XA,V34", 5020, 1),
        Node("Ivan Petrov", "Zelenograd Point Hub", "Zelenograd", "7-499-710-0000", "9600,XA", 5020, 107),
        // Nodelist texts are OEM.
        Node(platform::win::AnsiToOem(core::AnsiText("Иван Петров")).c_str(), "Neva", "Sankt Peterburg",
             "7-812-555-0101", "33600,CM", 5030, 7),
    };
    const AddressLookup own = [](const core::NodeInfo&, core::NodeInfo&) { return false; };
    const struct
    {
        int language;
        const char* name;
    } languages[] = {{core::kLangEnglish, "english"}, {core::kLangGerman, "german"}, {core::kLangRussian, "russian"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        Language(l.language);
        const std::string suffix = std::string("_") + l.name + ".png";

        CNodelistSelectDlg picker(found, own);
        Shoot(picker, "node_picker" + suffix, CNodelistSelectDlg::kCancel,
              [](ui::Dialog& d) { ui::ListBox(d, CNodelistSelectDlg::kList).SetCurSel(1); });

        CNodelistCfgDlg setup;
        Shoot(setup, "nodelist_setup" + suffix, CNodelistCfgDlg::kCancel, [](ui::Dialog& d) {
            ui::ListView(d, CNodelistCfgDlg::kList).SetSelected(1, true);
            d.SendNotify(CNodelistCfgDlg::kList, ui::Notify::SelChange);
        });

        CTelTransDlg translations;
        Shoot(translations, "nodelist_teltrans" + suffix, CTelTransDlg::kCancel, [](ui::Dialog& d) {
            d.SetText(CTelTransDlg::kPrefix, "7-812-");
            d.SetText(CTelTransDlg::kReplacement, "8-812-");
        });

        CPrivateNodesDlg nodes;
        Shoot(nodes, "nodelist_private" + suffix, CPrivateNodesDlg::kCancel, [](ui::Dialog&) {});

        CNodelistStatusDlg compile;
        ASSERT_TRUE(compile.Create());
        compile.Localize();
        compile.AddLine("Nodelist compile started");
        compile.AddLine("Compiling /home/point/fido/nodelist/NODELIST.361 (zone 2)");
        compile.AddLine("");
        compile.AddLine("CRC16 check successfull");
        ShootWindow(compile, "nodelist_status" + suffix);

        core::PurgeTotals& totals = core::DbPurgeTotals();
        totals.mails_examined = 18452;
        totals.mails_dropped = 2210;
        totals.bytes_before = 48211904;
        totals.bytes_dropped = 5520310;
        SetPurgeProgress({7, 23});
        CPurgeStatusDlg purge;
        ASSERT_TRUE(purge.Create());
        purge.Localize();
        purge.AddLine("Purging RU.LINUX");
        purge.RefreshStatus();
        ShootWindow(purge, "purge_status" + suffix);
        totals.Reset();
        SetPurgeProgress({});
    }
}

}  // namespace
}  // namespace mailproc
