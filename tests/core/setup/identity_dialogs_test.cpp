#include "core/setup/aka_cfg_dlg.h"
#include "core/setup/boss_cfg_dlg.h"
#include "core/setup/boss_record.h"
#include "core/setup/select_boss_dlg.h"
#include "core/setup/station_cfg_dlg.h"
#include "core/setup/station_identity.h"

#include <gtest/gtest.h>

#include <string>

#include "core/config/config_list.h"
#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/win/file_system.h"
#include "tests/core/setup/setup_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;
using Boss = core::CBossCfgDlg;
using Station = core::CStationCfgDlg;
using Aka = core::CAkaCfgDlg;

TEST(BossRecord, LineIsTrimmedWithFlagsAsDigits)
{
    core::BossRecord r;
    for (int n = 0; n < core::kBossRecordFields; ++n)
        r.fields[static_cast<std::size_t>(n)] = core::IsBossFlagField(n) ? "" : " f" + std::to_string(n) + " ";
    r.fields[core::kBossFieldAreafixPlus] = "1";
    r.fields[core::kBossFieldNoZModem] = "7";
    EXPECT_EQ(core::BuildBossLine(r),
              "f0\tf1\tf2\tf3\tf4\tf5\tf6\tf7\tf8\tf9\tf10\tf11\tf12\tf13\t1\tf15\tf16\t0\tf18\tf19\t0\t0\t0\t1");
    // Parsing gives the same fields back; a short line leaves the rest empty.
    EXPECT_EQ(core::ParseBossLine(core::BuildBossLine(r)).fields[19], "f19");
    EXPECT_EQ(core::ParseBossLine("a\tb").fields[2], "");
    // A list shows the line without its four passwords.
    EXPECT_EQ(core::BossLineWithoutPasswords(core::BuildBossLine(r)),
              "f0\tf1\tf2\tf3\tf4\t\tf6\tf7\tf8\tf9\tf10\tf11\tf12\t\t1\tf15\t\t0\t\tf19\t0\t0\t0\t1");
}

class IdentityDialogsTest : public setuptest::SetupDialogTest
{
protected:
    // Fills the boss form: the texts in field order, the flags unchecked.
    static void FillBoss(ui::Dialog& d, const std::string& name, const std::string& address,
                         const std::string& password)
    {
        d.SetText(Boss::kSystemName, name);
        d.SetText(Boss::kAddress, address);
        d.SetText(Boss::kPhone, "123");
        d.SetText(Boss::kSysop, "Sysop of " + name);
        d.SetText(Boss::kOwnAddress, address + ".7");
        d.SetText(Boss::kPassword, password);
        d.SelectItem(Boss::kPacker, 0);
        d.SetText(Boss::kEchoList, "echolist.txt");
        d.SetText(Boss::kFileListPacked, "allfiles.zip");
        d.SetText(Boss::kFileList, "allfiles.fls");
        d.SetText(Boss::kNewFilesPacked, "newfiles.zip");
        d.SetText(Boss::kNewFiles, "newfiles.fls");
        d.SetText(Boss::kAreafixRobot, "AreaFix");
        d.SetText(Boss::kAreafixPassword, "af");
        d.SetText(Boss::kFilefixRobot, "FileFix");
        d.SetText(Boss::kFilefixPassword, "ff");
        d.SetText(Boss::kArcmailPassword, "am");
        d.SetText(Boss::kRouting, "*");
    }

    static std::string BossLine(const std::string& name, const std::string& address, const std::string& password,
                                const std::string& separator = "\t", std::string sysop = {})
    {
        if (sysop.empty())
            sysop = "Sysop of " + name;
        const std::string fields[] = {name,
                                      address,
                                      "123",
                                      sysop,
                                      address + ".7",
                                      password,
                                      "PKZIP",
                                      "echolist.txt",
                                      "allfiles.zip",
                                      "allfiles.fls",
                                      "newfiles.zip",
                                      "newfiles.fls",
                                      "AreaFix",
                                      "af",
                                      "0",
                                      "FileFix",
                                      "ff",
                                      "0",
                                      "am",
                                      "*",
                                      "0",
                                      "0",
                                      "0",
                                      "0"};
        std::string line;
        for (const auto& f : fields)
            line += (line.empty() ? "" : separator) + f;
        return line;
    }
};

TEST_F(IdentityDialogsTest, BossesAddedSetAndDeletedLeaveExactlyTheirKeys)
{
    ui::testing::ExpectDialog("IDD_CFG_BOSS", [&](ui::Dialog& d) {
        ui::ListBox list(d, Boss::kList);
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(ui::ComboBox(d, Boss::kPacker).Text(0), "PKZIP");
        FillBoss(d, "First", "2:5020/1", "pw1");
        d.Click(Boss::kAdd);
        FillBoss(d, "Second", "2:5020/2", "pw2");
        d.Click(Boss::kAdd);
        FillBoss(d, "Third", "2:5020/3", "pw3");
        d.Click(Boss::kAdd);
        ASSERT_EQ(list.Count(), 3);
        // The list shows no passwords.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(list.Text(i).find("pw"), std::string::npos) << list.Text(i);
        // Set changes the selected boss only.
        d.SelectItem(Boss::kList, 2);
        EXPECT_EQ(d.Text(Boss::kSystemName), "Third");
        EXPECT_EQ(d.Text(Boss::kPassword), "pw3");
        d.SetText(Boss::kSystemName, "  Third Changed  ");
        d.Click(Boss::kSet);
        EXPECT_EQ(list.CurSel(), 2);
        // The second one goes.
        d.SelectItem(Boss::kList, 1);
        d.Click(Boss::kDelete);
        EXPECT_EQ(list.Count(), 2);
        d.Click(Boss::kSave);
    });
    // An old third key must not outlive the save.
    core::ProfileWriteString(core::ProfileSection::Bosses, "Boss2", "stale", false);
    Boss dialog;
    ASSERT_EQ(dialog.DoModal(), ui::kIdOk);
    EXPECT_EQ(Utf8(core::ProfileGetSectionText(core::ProfileSection::Bosses, 60000)),
              "Boss0=" + BossLine("First", "2:5020/1", "pw1", ";") + std::string(1, '\0') + "Boss1=" +
                  BossLine("Third Changed", "2:5020/3", "pw3", ";", "Sysop of Third") + std::string(2, '\0'));
    // The run's list is the saved one.
    std::string line;
    ASSERT_EQ(core::GetBossLine(1, line), 1);
    EXPECT_EQ(line, BossLine("Third Changed", "2:5020/3", "pw3", "\t", "Sysop of Third"));
    EXPECT_EQ(core::GetBossLine(2, line), 0);
}

TEST_F(IdentityDialogsTest, SeparatorInAnyBossFieldIsRefused)
{
    const int fields[] = {Boss::kSystemName,      Boss::kAddress, Boss::kPassword,        Boss::kAreafixRobot,
                          Boss::kAreafixPassword, Boss::kRouting, Boss::kArcmailPassword, Boss::kNewFiles};
    ui::testing::ExpectDialog("IDD_CFG_BOSS", [&](ui::Dialog& d) {
        for (const char* text : {"a;b", "a\tb"}) {
            for (const int id : fields) {
                SCOPED_TRACE(id);
                FillBoss(d, "First", "2:5020/1", "pw1");
                d.SetText(id, text);
                ui::testing::ClearBoxLog();
                d.Click(Boss::kAdd);
                EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Do not use character ';' in this field"});
                EXPECT_EQ(ui::ListBox(d, Boss::kList).Count(), 0);
                EXPECT_EQ(d.Focus(), id);
            }
        }
        // Set refuses it the same way: the line stays as it was.
        FillBoss(d, "First", "2:5020/1", "pw1");
        d.Click(Boss::kAdd);
        const std::string added = ui::ListBox(d, Boss::kList).Text(0);
        d.SetText(Boss::kSystemName, "Fir\tst");
        d.Click(Boss::kSet);
        EXPECT_EQ(ui::ListBox(d, Boss::kList).Text(0), added);
        d.Click(Boss::kCancel);
    });
    Boss dialog;
    EXPECT_EQ(dialog.DoModal(), ui::kIdCancel);
    EXPECT_EQ(Key(core::ProfileSection::Bosses, "Boss0"), "<missing>");
}

TEST_F(IdentityDialogsTest, BossFormRulesHydraZModemPointAndLimits)
{
    ui::testing::ExpectDialog("IDD_CFG_BOSS", [&](ui::Dialog& d) {
        EXPECT_EQ(ui::Edit(d, Boss::kPassword).Limit(), 8);
        EXPECT_EQ(ui::Edit(d, Boss::kEchoList).Limit(), 12);
        EXPECT_EQ(ui::Edit(d, Boss::kRouting).Limit(), 200);
        EXPECT_TRUE(d.Template().controls.size() > 0);
        // Without Hydra and without ZModem exclude each other.
        d.Click(Boss::kNoHydra);
        d.Click(Boss::kNoZModem);
        EXPECT_EQ(d.GetCheck(Boss::kNoZModem), 1);
        EXPECT_EQ(d.GetCheck(Boss::kNoHydra), 0);
        d.Click(Boss::kNoHydra);
        EXPECT_EQ(d.GetCheck(Boss::kNoHydra), 1);
        EXPECT_EQ(d.GetCheck(Boss::kNoZModem), 0);
        // A bare point number becomes the full address under the boss.
        d.SetText(Boss::kAddress, "2:5020/1234");
        d.SetText(Boss::kOwnAddress, "56");
        d.SendNotify(Boss::kOwnAddress, ui::Notify::KillFocus);
        EXPECT_EQ(d.Text(Boss::kOwnAddress), "2:5020/1234.56");
        // Set and Delete without a selection do nothing.
        d.Click(Boss::kSet);
        d.Click(Boss::kDelete);
        EXPECT_EQ(ui::ListBox(d, Boss::kList).Count(), 0);
        d.Click(Boss::kCancel);
    });
    Boss dialog;
    EXPECT_EQ(dialog.DoModal(), ui::kIdCancel);
}

TEST_F(IdentityDialogsTest, AkaAddRefusesBadAddressesAndCancelKeepsTheSavedList)
{
    core::ProfileWriteString(core::ProfileSection::Common, "Akas", "2:5020/9.1,2:5030/2", false);
    core::CConfigList saved;
    saved.SplitByChar("2:5020/9.1,2:5030/2", ',', false);
    core::SetOwnAkaList(saved);
    ui::testing::ExpectDialog("IDD_CFG_ADD_AKA", [&](ui::Dialog& d) {
        ui::ListBox list(d, Aka::kList);
        EXPECT_EQ(list.Count(), 2);
        d.SetText(Aka::kAddress, "2:5020");
        d.Click(Aka::kAdd);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"<2:5020> is not a correct FIDO address."});
        EXPECT_EQ(list.Count(), 2);
        d.SetText(Aka::kAddress, "2:5040/3");
        d.Click(Aka::kAdd);
        EXPECT_EQ(list.Count(), 3);
        EXPECT_EQ(d.Text(Aka::kAddress), "");
        EXPECT_EQ(d.Focus(), Aka::kAddress);
        d.Click(Aka::kCancel);
    });
    Aka cancelled;
    EXPECT_EQ(cancelled.DoModal(), ui::kIdCancel);
    EXPECT_EQ(Key(core::ProfileSection::Common, "Akas"), "2:5020/9.1,2:5030/2");
    EXPECT_EQ(core::OwnAkaListCopy().Items(), saved.Items());

    ui::testing::ExpectDialog("IDD_CFG_ADD_AKA", [&](ui::Dialog& d) {
        d.SelectItem(Aka::kList, 0);
        d.Click(Aka::kDelete);
        d.SetText(Aka::kAddress, "2:5040/3");
        d.Click(Aka::kAdd);
        d.Click(Aka::kSave);
    });
    Aka saving;
    EXPECT_EQ(saving.DoModal(), ui::kIdOk);
    EXPECT_EQ(Key(core::ProfileSection::Common, "Akas"), "2:5030/2,2:5040/3");
    EXPECT_EQ(core::OwnAkaListCopy().Items(), (std::vector<std::string>{"2:5030/2", "2:5040/3"}));
}

TEST_F(IdentityDialogsTest, BossPickerReturnsTheChosenRow)
{
    ui::testing::ExpectDialog("IDD_SELECT_EV_BOSS", [&](ui::Dialog& d) {
        EXPECT_EQ(ui::ListBox(d, core::CSelectBossDlg::kList).Count(), 0);
        d.Click(ui::kIdOk);  // nothing to choose: the dialog stays
        d.Click(ui::kIdCancel);
    });
    core::CSelectBossDlg empty;
    EXPECT_EQ(empty.DoModal(), ui::kIdCancel);
    EXPECT_EQ(core::SelectedBossRow(), "");

    core::CConfigList bosses;
    bosses.AddTail(BossLine("First", "2:5020/1", "pw"));
    bosses.AddTail(BossLine("Second", "2:5020/2", "pw"));
    core::SetBossList(bosses);
    ui::testing::ExpectDialog("IDD_SELECT_EV_BOSS", [&](ui::Dialog& d) {
        ui::ListBox list(d, core::CSelectBossDlg::kList);
        ASSERT_EQ(list.Count(), 2);
        EXPECT_EQ(list.Text(0), "2:5020/1\tFirst");
        d.SelectItem(core::CSelectBossDlg::kList, 1);
        d.SendNotify(core::CSelectBossDlg::kList, ui::Notify::DoubleClicked);
    });
    core::CSelectBossDlg picker;
    EXPECT_EQ(picker.DoModal(), ui::kIdOk);
    EXPECT_EQ(core::SelectedBossRow(), "2:5020/2\tSecond");
}

TEST(StationFolders, RootChangeCases)
{
    struct Case
    {
        const char* root;
        const char* folder;
        bool follow;
        const char* want;
    };
    const Case cases[] = {
        {"/srv/fido", "", false, "/srv/fido/util"},  // an empty folder is filled either way
        {"/srv/fido", "", true, "/srv/fido/util"},
        {"/srv/fido", "/home/me/vesk/Util", true, "/srv/fido/Util"},  // follows the root with its last component
        {"/srv/fido", "/home/me/vesk/Util", false, "/home/me/vesk/Util"},
        {"/srv/fido", "/home/me/vesk/Util/", true, "/srv/fido/Util"},
        {"/srv/fido", "C:\\VESK\\UTIL", true, "/srv/fido/UTIL"},
        {"/srv/fido", "Tools", true, "/srv/fido/Tools"},  // no separator: the whole text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(core::FolderAfterRootChange(c.root, c.folder, "util", c.follow), c.want);
    }
    EXPECT_EQ(core::FolderWithoutTrailingSeparator("/a/b/"), "/a/b");
    EXPECT_EQ(core::FolderWithoutTrailingSeparator("C:\\a\\"), "C:\\a");
    EXPECT_EQ(core::FolderWithoutTrailingSeparator("/a/b//"), "/a/b/");
    EXPECT_EQ(core::FolderWithoutTrailingSeparator("/"), "/");
}

TEST_F(IdentityDialogsTest, StationSaveWritesKeysCreatesFoldersAndSetsTheRun)
{
    const std::string root = m_dir / "Fido";
    ui::testing::ExpectDialog("IDD_CFG_SYSTEM", [&](ui::Dialog& d) {
        EXPECT_EQ(d.GetCheck(Station::kFollowRoot), 1);
        EXPECT_EQ(d.Text(Station::kMsgBasePath), m_dir.Str());  // an unset folder shows the data directory
        d.SetText(Station::kUtilPath, "");
        d.TypeText(Station::kBasePath, root);
        EXPECT_EQ(d.Text(Station::kUtilPath), root + "/util");
        EXPECT_EQ(d.Text(Station::kMsgBasePath), root + "/" + m_dir.Path().filename().string());
        d.SetText(Station::kInboundPath, root + "/In/");
        d.SetText(Station::kFirstName, "  Ivan ");
        d.SetText(Station::kSecondName, "Petrov");
        d.SetText(Station::kAliases, "Vanya, Ivan (Fido, Home),Petrov");
        d.Click(Station::kSave);
    });
    Station dialog;
    ASSERT_EQ(dialog.DoModal(), ui::kIdOk);
    EXPECT_EQ(Key(core::ProfileSection::Common, "BasePath"), root);
    EXPECT_EQ(Key(core::ProfileSection::Common, "UtilPath"), root + "/util");
    EXPECT_EQ(Key(core::ProfileSection::Common, "InboundPath"), root + "/In");
    EXPECT_TRUE(platform::win::IsDirectory(root + "/util"));
    EXPECT_TRUE(platform::win::IsDirectory(root + "/In"));
    EXPECT_EQ(Key(core::ProfileSection::Common, "FirstName"), "Ivan");
    EXPECT_EQ(core::CurrentUserNames().first, "Ivan");
    EXPECT_EQ(core::AliasListCopy().Items(), (std::vector<std::string>{"Vanya", "Ivan (Fido, Home)", "Petrov"}));
    EXPECT_EQ(core::BasePath(), root);
    EXPECT_EQ(core::UtilPath(), root + "/util");
}

TEST_F(IdentityDialogsTest, RussianTextsOfEveryBlockLineUp)
{
    // The shipped language file holds one text per translated control: the last one, Help or Cancel, lands
    // on its own button only when the block's order matches the dialog's.
    core::SetUiLanguage(core::kLangRussian);
    core::LoadLanguageTable(core::kLangRussian);
    const std::string help = Ansi("Помощь");
    ui::testing::ExpectDialog("IDD_CFG_BOSS", [&](ui::Dialog& d) {
        EXPECT_EQ(d.Caption(), Ansi("Настройка боссов"));
        EXPECT_EQ(d.Text(ui::kIdHelp), help);
        d.Click(ui::kIdCancel);
    });
    ui::testing::ExpectDialog("IDD_CFG_SYSTEM", [&](ui::Dialog& d) {
        EXPECT_EQ(d.Text(ui::kIdHelp), help);
        d.Click(ui::kIdCancel);
    });
    ui::testing::ExpectDialog("IDD_CFG_ADD_AKA", [&](ui::Dialog& d) {
        EXPECT_EQ(d.Text(ui::kIdHelp), help);
        d.Click(ui::kIdCancel);
    });
    ui::testing::ExpectDialog("IDD_SELECT_EV_BOSS", [&](ui::Dialog& d) {
        EXPECT_EQ(d.Text(core::CSelectBossDlg::kListLabel), Ansi("Доступные боссы:"));
        d.Click(ui::kIdCancel);
    });
    Boss boss;
    Station station;
    Aka aka;
    core::CSelectBossDlg picker;
    EXPECT_EQ(boss.DoModal(), ui::kIdCancel);
    EXPECT_EQ(station.DoModal(), ui::kIdCancel);
    EXPECT_EQ(aka.DoModal(), ui::kIdCancel);
    EXPECT_EQ(picker.DoModal(), ui::kIdCancel);
}

}  // namespace
