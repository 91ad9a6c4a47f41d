// The BBS setup dialogs without a screen: the lines they write, what they show, and what their buttons do
// with the four lists.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/bbs/bbs_user.h"
#include "mailer/bbs/setup/bbs_area_dlg.h"
#include "mailer/bbs/setup/bbs_dialog_registration.h"
#include "mailer/bbs/setup/bbs_groups_dlg.h"
#include "mailer/bbs/setup/bbs_main_dlg.h"
#include "mailer/bbs/setup/bbs_users_dlg.h"
#include "mailer/setup/mailer_dialogs.h"
#include "platform/ui/application.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "tests/mailer/bbs/bbs_station.h"

namespace {

namespace ui = platform::ui;

std::string Hex(const char* format, std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, static_cast<unsigned>(value));
    return text;
}

class BbsSetupDialogs : public bbstest::BbsStation
{
protected:
    void SetUp() override
    {
        BbsStation::SetUp();
        std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        Save(mailer::kBbsLevelFile, {"20\t30\tregular\t\t\t\t\t\t\t\t\t", "100\t60\t\t", "10\t20"});
    }
    void TearDown() override
    {
        EXPECT_EQ(ui::testing::Failures(), std::vector<std::string>{});
        BbsStation::TearDown();
    }
    void Save(const char* name, const std::vector<std::string>& items, int conversion = 0)
    {
        core::CConfigList list;
        for (const std::string& item : items)
            list.AddTail(item);
        ASSERT_EQ(list.SaveList(name, conversion), 1);
    }
    std::vector<std::string> Load(const char* name, int conversion = 0)
    {
        core::CConfigList list;
        (void)list.LoadList(name, conversion);
        return list.Items();
    }
    template <class Dialog> int Run(Dialog& dialog, std::function<void(ui::Dialog&)> script)
    {
        ui::testing::ExpectDialog(dialog.Key(), std::move(script));
        return dialog.DoModal();
    }
    static std::vector<std::string> ListTexts(ui::Dialog& d, int id)
    {
        ui::ListBox list(d, id);
        std::vector<std::string> texts;
        for (int i = 0; i < list.Count(); ++i)
            texts.push_back(list.Text(i));
        return texts;
    }
    static std::string Selected(ui::Dialog& d, int id)
    {
        ui::ComboBox box(d, id);
        return box.CurSel() < 0 ? std::string("<none>") : box.Text(box.CurSel());
    }
    static std::string Today() { return mailer::BbsDateText(std::time(nullptr)); }
};

TEST(BbsUserLines, PasswordAndTimeMarks)
{
    mailer::BbsUserFields f;
    f.name = "Ann Tester";
    f.language = "English";
    f.level = "20";
    f.lines_per_page = "24";
    f.ansi = true;
    f.password = "89ABCDEF";
    f.minutes = "15";
    f.date = "01/02/03";
    // Untouched: the checksum and the date stand as stored; the minutes go back as seconds.
    EXPECT_EQ(mailer::BbsUserDialogLine(f, "12/31/26"),
              "Ann Tester\tEnglish\t20\t\t\t\t\t\t24\t1\t89ABCDEF\t900\t01/02/03\t\t\t\t");
    // A new password is upper-cased first, so that what a caller types matches it.
    f.password = "secret";
    f.password_changed = true;
    f.time_changed = true;
    const std::string line = mailer::BbsUserDialogLine(f, "12/31/26");
    std::string checksum, date;
    (void)core::GetField(line, 10, checksum);
    (void)core::GetField(line, 12, date);
    EXPECT_EQ(checksum, Hex("%08x", mailer::BbsPasswordCrc("SECRET")));
    EXPECT_EQ(date, "12/31/26");
    f.password = "";
    (void)core::GetField(mailer::BbsUserDialogLine(f, "12/31/26"), 10, checksum);
    EXPECT_EQ(checksum, "00000000");

    // A line written by the dialog reads back into the session's user.
    mailer::BbsSessionUser u;
    mailer::ParseBbsUserRecord(line, u);
    EXPECT_EQ(u.password_crc, mailer::BbsPasswordCrc("SECRET"));
    EXPECT_EQ(u.seconds_left, 900);
}

TEST_F(BbsSetupDialogs, TheUserDialogEditsBbsuserCfg)
{
    using D = mailer::CBbsUsersDlg;
    // OEM texts on the disk, ANSI in the dialog; a level that no longer exists.
    const std::string zed = "Zed M\x81ller\tGerman\t55\tAB\tWeg 1\tK\x94ln\t123\t\t24\t0\t0BADF00D\t600\t01/01/20";
    const std::string ann = "Ann Tester\tEnglish\t20\t\tMain St\tBerlin\t456\t\t30\t1\tDEADBEEF\t1200\t01/02/20";
    Save(mailer::kBbsUserFile, {zed, ann});
    D dialog;
    EXPECT_EQ(Run(dialog,
                  [&](ui::Dialog& d) {
                      ASSERT_EQ(ListTexts(d, D::kList).size(), 2u);
                      EXPECT_EQ(d.Text(D::kName), "Ann Tester");
                      EXPECT_EQ(d.Text(D::kPassword), "DEADBEEF");
                      EXPECT_EQ(d.Text(D::kMinutes), "20");
                      EXPECT_EQ(d.GetCheck(D::kAnsi), 1);
                      EXPECT_EQ(Selected(d, D::kLevel), "20");
                      EXPECT_EQ(Selected(d, D::kLanguage), "English");
                      // The second user: his level is not among the levels, the first one is shown.
                      d.SelectItem(D::kList, 1);
                      EXPECT_EQ(d.Text(D::kName), "Zed M\xfcller");
                      EXPECT_EQ(d.Text(D::kTown), "K\xf6ln");
                      EXPECT_EQ(Selected(d, D::kLevel), "20");
                      EXPECT_EQ(Selected(d, D::kLanguage), "German");
                      // Set without touching the password or the time keeps checksum and date.
                      d.TypeText(D::kStreet, "Weg 2");
                      d.Click(D::kSet);
                      EXPECT_EQ(ui::ListBox(d, D::kList).CurSel(), 1);
                      // The first user gets a new password and time.
                      d.SelectItem(D::kList, 0);
                      d.TypeText(D::kPassword, "pw");
                      d.TypeText(D::kMinutes, "5");
                      d.Click(D::kSet);
                      // Add a third, then delete him again: the one before him is selected.
                      d.TypeText(D::kName, "New User");
                      d.Click(D::kAdd);
                      ASSERT_EQ(ListTexts(d, D::kList).size(), 3u);
                      EXPECT_EQ(ui::ListBox(d, D::kList).CurSel(), 2);
                      d.Click(D::kDelete);
                      EXPECT_EQ(ui::ListBox(d, D::kList).CurSel(), 1);
                      d.Click(D::kSave);
                  }),
              ui::kIdOk);
    const std::vector<std::string> saved = Load(mailer::kBbsUserFile);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0], "Ann Tester\tEnglish\t20\t\tMain St\tBerlin\t456\t\t30\t1\t" +
                            Hex("%08x", mailer::BbsPasswordCrc("PW")) + "\t300\t" + Today() + "\t\t\t\t");
    EXPECT_EQ(saved[1], "Zed M\x81ller\tGerman\t20\tAB\tWeg 2\tK\x94ln\t123\t\t24\t0\t0BADF00D\t600\t01/01/20\t\t\t\t");
}

TEST_F(BbsSetupDialogs, TheUserDialogNeedsALevelAndCancelWritesNothing)
{
    using D = mailer::CBbsUsersDlg;
    Save(mailer::kBbsLevelFile, {});
    std::filesystem::remove(Base("bbsuser.cfg"));
    D dialog;
    EXPECT_EQ(Run(dialog,
                  [&](ui::Dialog& d) {
                      EXPECT_EQ(Selected(d, D::kLevel), "<none>");
                      d.TypeText(D::kName, "Nobody");
                      const int beeps = ui::testing::BeepCount();
                      d.Click(D::kAdd);
                      EXPECT_EQ(ui::testing::BeepCount(), beeps + 1);
                      EXPECT_EQ(ListTexts(d, D::kList).size(), 0u);
                      d.Click(D::kCancel);
                  }),
              ui::kIdCancel);
    EXPECT_FALSE(std::filesystem::exists(Base("bbsuser.cfg")));
}

TEST_F(BbsSetupDialogs, TheLevelDialogSortsAndRefusesZero)
{
    using D = mailer::CBbsGroupsDlg;
    D dialog;
    EXPECT_EQ(Run(dialog,
                  [&](ui::Dialog& d) {
                      const std::vector<std::string> lines = ListTexts(d, D::kList);
                      ASSERT_EQ(lines.size(), 3u);
                      EXPECT_EQ(core::GetLineTag(lines[0]), "10");
                      EXPECT_EQ(core::GetLineTag(lines[1]), "20");
                      EXPECT_EQ(core::GetLineTag(lines[2]), "100");
                      d.SelectItem(D::kList, 1);
                      EXPECT_EQ(d.Text(D::kMinutes), "30");
                      EXPECT_EQ(d.Text(D::kComment), "regular");
                      for (const char* minutes : {"0", "x", ""}) {
                          ui::testing::ClearBoxLog();
                          d.TypeText(D::kMinutes, minutes);
                          d.Click(D::kAdd);
                          ASSERT_EQ(ui::testing::BoxLog().size(), 1u) << minutes;
                          EXPECT_EQ(ui::testing::BoxLog()[0].text, "Level and minutes must be numbers above 0.");
                      }
                      d.TypeText(D::kMinutes, "45");
                      d.Click(D::kSet);
                      d.TypeText(D::kLevel, "5");
                      d.TypeText(D::kMinutes, "10");
                      d.TypeText(D::kComment, "guests");
                      d.Click(D::kAdd);
                      ui::ListBox(d, D::kList).SetCurSel(2);
                      d.Click(D::kDelete);
                      d.Click(D::kOk);
                  }),
              ui::kIdOk);
    EXPECT_EQ(Load(mailer::kBbsLevelFile), (std::vector<std::string>{"10\t20", "20\t45\tregular\t\t\t\t\t\t\t\t\t",
                                                                     "5\t10\tguests\t\t\t\t\t\t\t\t\t"}));
}

TEST_F(BbsSetupDialogs, TheMainDialogWritesFiveItemsAndEmptiesTheNewUsersGroups)
{
    using D = mailer::CBbsMainDlg;
    std::filesystem::remove(Base("bbsmain.cfg"));
    D dialog;
    EXPECT_EQ(Run(dialog,
                  [&](ui::Dialog& d) {
                      // The defaults were written; the whole item "10\t20" matches no level: the first is shown.
                      EXPECT_EQ(Selected(d, D::kLanguage), "English");
                      EXPECT_EQ(Selected(d, D::kLevel), "20");
                      EXPECT_EQ(d.Text(D::kSound), "BEEP");
                      EXPECT_FALSE(d.IsEnabled(D::kMinimized));
                      ui::testing::QueueFileAnswer(Base("page.wav"));
                      d.Click(D::kBrowse);
                      EXPECT_EQ(d.Text(D::kSound), Base("page.wav"));
                      ui::ComboBox(d, D::kLanguage).SetCurSel(2);
                      ui::ComboBox(d, D::kLevel).SetCurSel(2);
                      d.Click(D::kSave);
                  }),
              ui::kIdOk);
    EXPECT_EQ(Load(mailer::kBbsMainFile), (std::vector<std::string>{"", "", "Russian", Base("page.wav"), "10"}));
    const mailer::BbsMainSettings main = mailer::LoadBbsMainSettings();
    EXPECT_EQ(main.new_user_groups, "");
    EXPECT_EQ(main.new_user_level, 10);
    EXPECT_EQ(main.start_language, "Russian");
}

TEST(BbsAreaLines, ListPathsAndImports)
{
    EXPECT_EQ(mailer::BbsAreaLine(" /srv/files ", " Files ", "20", " AB ", ""),
              "/srv/files\tFiles\t20\tAB\t/srv/files\\files.bbs\t\t\t\t\t\t\t\t");
    EXPECT_EQ(mailer::BbsAreaLine("C:\\FILES\\", "x", "10", "", "")
                  .substr(0, std::string_view("C:\\FILES\\\tx\t10\t\tC:\\FILES\\\\files.bbs").size()),
              "C:\\FILES\\\tx\t10\t\tC:\\FILES\\\\files.bbs");
    const std::vector<std::string> areas = {"/srv/Soft\tSoftware\t10\t\t/srv/Soft/files.bbs\t\t\t\t\t\t\t\t"};
    const std::vector<std::string> tics = {"SOFT\t2:5020/1\tSoft echo\t/SRV/SOFT\t0\t",
                                           "NODES\t2:5020/1\tNodelists\t/srv/nodes\t0\t",
                                           "EMPTY\t2:5020/1\tNone\t\t0\t"};
    const std::vector<std::string> paths = {"/srv/nodes\t", "/srv/req\tPW"};
    EXPECT_EQ(mailer::ImportBbsAreas(areas, tics, paths),
              (std::vector<std::string>{areas[0], "/srv/nodes\tNodelists\t10\t\t\t\t\t\t\t\t\t\t",
                                        "/srv/req\tOnly defined in REQUEST-PATH Setup\t10\t\t\t\t\t\t\t\t\t\t"}));
}

TEST_F(BbsSetupDialogs, TheAreaDialogEditsImportsAndSavesBbsfareCfg)
{
    using D = mailer::CBbsAreaDlg;
    Save(mailer::kBbsAreaFile, {"/srv/z\tZeta\t20\t\t/srv/z/files.bbs\t\t\t\t\t\t\t\t",
                                "/srv/a\talpha\t55\tS\t/srv/a/list.bbs\t\t\t\t\t\t\t\t"});
    Save("tics.cfg", {"SOFT\t2:5020/1\tSoft echo\t/SRV/Z\t0\t", "NEW\t2:5020/1\tNew echo\t/srv/new\t0\t"});
    Save("rpathes.cfg", {"/srv/new\t", "/srv/req\t"});
    D dialog;
    EXPECT_EQ(Run(dialog,
                  [&](ui::Dialog& d) {
                      // Sorted by description without regard to case; the level 55 is unknown: the first level.
                      EXPECT_EQ(d.Text(D::kDescription), "alpha");
                      EXPECT_EQ(d.Text(D::kListPath), "/srv/a/list.bbs");
                      EXPECT_EQ(Selected(d, D::kLevel), "10");
                      ui::ComboBox levels(d, D::kLevel);
                      EXPECT_EQ(levels.Text(0), "10");
                      EXPECT_EQ(levels.Text(1), "100");
                      d.TypeText(D::kListPath, "");
                      d.Click(D::kSet);
                      EXPECT_EQ(ui::ListBox(d, D::kList).CurSel(), 0);
                      ui::testing::QueueBoxAnswer(ui::kIdNo);
                      d.Click(D::kImport);
                      EXPECT_EQ(ListTexts(d, D::kList).size(), 2u);
                      ui::testing::QueueBoxAnswer(ui::kIdYes);
                      d.Click(D::kImport);
                      EXPECT_EQ(ListTexts(d, D::kList).size(), 4u);
                      d.SelectItem(D::kList, 0);
                      d.Click(D::kDelete);
                      EXPECT_EQ(ui::ListBox(d, D::kList).CurSel(), 0);
                      d.Click(D::kSave);
                  }),
              ui::kIdOk);
    EXPECT_EQ(Load(mailer::kBbsAreaFile),
              (std::vector<std::string>{"/srv/z\tZeta\t20\t\t/srv/z/files.bbs\t\t\t\t\t\t\t\t",
                                        "/srv/new\tNew echo\t10\t\t\t\t\t\t\t\t\t\t",
                                        "/srv/req\tOnly defined in REQUEST-PATH Setup\t10\t\t\t\t\t\t\t\t\t\t"}));
}

TEST_F(BbsSetupDialogs, TheMenusOpenTheDialogsInPlaceOfTheirStandIns)
{
    mailer::RegisterBbsDialogs();
    for (const char* key : {mailer::kBbsMain, mailer::kBbsGroups, mailer::kBbsUsers, mailer::kBbsAreas}) {
        ui::testing::ExpectDialog(key, [](ui::Dialog& d) { d.Click(ui::kIdCancel); });
        EXPECT_EQ(mailer::MailerDialogs().Run(key), ui::kIdCancel) << key;
    }
    EXPECT_EQ(ui::testing::PendingDialogScripts(), 0u);
}

}  // namespace
