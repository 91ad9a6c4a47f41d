#include "core/setup/station_code_pages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/lang/ui_language.h"
#include "core/settings/profile_settings.h"
#include "core/setup/quick_setup_dlg.h"
#include "core/setup/station_cfg_dlg.h"
#include "core/setup/station_identity.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "tests/core/setup/setup_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;
namespace pw = platform::win;
using pw::CodePage;
using Quick = core::CQuickSetupDlg;
using Station = core::CStationCfgDlg;

constexpr pw::CodePagePair kRussian{CodePage::Cp866, CodePage::Cp1251};
constexpr pw::CodePagePair kWestern{CodePage::Cp437, CodePage::Cp1252};

bool Same(pw::CodePagePair a, pw::CodePagePair b)
{
    return a.oem == b.oem && a.ansi == b.ansi;
}

void Desktop(const char* lang)
{
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", lang, 1);
}

// The pair comes from the profile's keys; what they leave open from the station's language, and only on a first
// start (no language either) from the locale.
TEST(StationCodePages, FromTheProfileThenTheLanguageThenTheLocale)
{
    struct Case
    {
        const char* profile;
        const char* locale;
        pw::CodePagePair want;
    };
    const Case cases[] = {
        {"", "ru_RU.UTF-8", kRussian},  // a first start: the desktop's
        {"", "C.UTF-8", kWestern},
        {"Language=Russian\n", "C.UTF-8", kRussian},  // set up before the pages were a setting
        {"Language=German\n", "ru_RU.UTF-8", kWestern},
        {"Language=English\nOemCodePage=866\nAnsiCodePage=1251\n", "en_US.UTF-8", kRussian},
        {"OemCodePage=437\nAnsiCodePage=1252\n", "ru_RU.UTF-8", kWestern},
        // A page we do not have counts as missing.
        {"Language=Russian\nOemCodePage=cp437\nAnsiCodePage=850\n", "C", {CodePage::Cp437, CodePage::Cp1251}},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " / " + c.locale);
        Desktop(c.locale);
        const std::string file = dir / "vesk.ini";
        testsupport::WriteFileText(file, std::string("[Common]\n") + c.profile);
        const pw::CodePagePair got = core::StationCodePages(file);
        EXPECT_TRUE(Same(got, c.want)) << pw::CodePageName(got.oem) << "/" << pw::CodePageName(got.ansi);
    }
    Desktop("C");
    EXPECT_TRUE(Same(core::StationCodePages(dir / "missing.ini"), kWestern));
}

class StationCodePagesTest : public setuptest::SetupDialogTest
{
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        core::SetProfileFileName(m_dir / "vesk.ini");
    }
    void TearDown() override
    {
        pw::SetCodePages(kRussian);
        SetupDialogTest::TearDown();
    }

    // A first start on a desktop of the locale: the pages the locale gives until the station has its own.
    void StartOn(const char* locale)
    {
        Desktop(locale);
        pw::SetCodePages(pw::DefaultCodePages());
    }

    static void FillRequired(ui::Dialog& d)
    {
        for (const int id : {Quick::kFirstName, Quick::kSecondName, Quick::kSystemName, Quick::kBossSystemName,
                             Quick::kBossSysop, Quick::kBossPhone})
            if (d.Text(id).empty())
                d.SetText(id, "x");
        d.SetText(Quick::kBossAddress, "2:5020/1");
        d.SetText(Quick::kPoint, "2:5020/1.42");
    }
};

// A station set up in Russian on a Western desktop: the Russian pages take over when Russian is chosen, the
// dialog's texts come out in them, what was typed keeps its characters, and OK keeps the pages.
TEST_F(StationCodePagesTest, QuickSetupTakesThePagesOfTheLanguageChosen)
{
    StartOn("C.UTF-8");
    ui::testing::ExpectDialog("IDD_QUICK_SETUP", [&](ui::Dialog& d) {
        EXPECT_TRUE(Same(pw::CurrentCodePages(), kWestern));
        d.SetText(Quick::kLocation, pw::FromUtf8("« Moscow — 5 € »", CodePage::Cp1252));
        d.SelectItem(Quick::kLanguage, 0);  // Russian
        EXPECT_TRUE(Same(pw::CurrentCodePages(), kRussian));
        EXPECT_EQ(pw::ToUtf8(d.Text(Quick::kLocation), CodePage::Cp1251), "« Moscow — 5 € »");
        EXPECT_EQ(pw::ToUtf8(d.Text(Quick::kFirstNameLabel), CodePage::Cp1251), "Имя:");
        d.SetText(Quick::kSystemName, Ansi("Домашний поинт"));
        FillRequired(d);
        d.Click(ui::kIdOk);
    });
    Quick dialog(m_dir.Str());
    ASSERT_EQ(dialog.DoModal(), ui::kIdOk);
    EXPECT_EQ(Key(core::ProfileSection::Common, "OemCodePage"), "866");
    EXPECT_EQ(Key(core::ProfileSection::Common, "AnsiCodePage"), "1251");
    EXPECT_EQ(Key(core::ProfileSection::Common, "SystemName"), "Домашний поинт");
    EXPECT_TRUE(Same(core::StationCodePages(core::ProfileFileName()), kRussian));
}

// A German station on a Russian desktop keeps the Western pages; a station that has its pages keeps them
// whatever language the quick setup is run in again.
TEST_F(StationCodePagesTest, GermanStationKeepsTheWesternPages)
{
    StartOn("ru_RU.UTF-8");
    ui::testing::ExpectDialog("IDD_QUICK_SETUP", [&](ui::Dialog& d) {
        EXPECT_TRUE(Same(pw::CurrentCodePages(), kRussian));
        d.SelectItem(Quick::kLanguage, 2);  // German
        EXPECT_TRUE(Same(pw::CurrentCodePages(), kWestern));
        FillRequired(d);
        d.Click(ui::kIdOk);
    });
    Quick first(m_dir.Str());
    ASSERT_EQ(first.DoModal(), ui::kIdOk);
    EXPECT_EQ(Key(core::ProfileSection::Common, "OemCodePage"), "437");
    EXPECT_EQ(Key(core::ProfileSection::Common, "AnsiCodePage"), "1252");

    ui::testing::ExpectDialog("IDD_QUICK_SETUP", [&](ui::Dialog& d) {
        d.SelectItem(Quick::kLanguage, 0);
        EXPECT_TRUE(Same(pw::CurrentCodePages(), kWestern));
        FillRequired(d);
        d.Click(ui::kIdOk);
    });
    Quick again(m_dir.Str());
    ASSERT_EQ(again.DoModal(), ui::kIdOk);
    EXPECT_EQ(Key(core::ProfileSection::Common, "AnsiCodePage"), "1252");
}

// A data directory the new page cannot spell keeps the pages; one it can is spelt anew in it.
TEST_F(StationCodePagesTest, ChangingPagesSpellsTheRunsPathsAnewOrRefuses)
{
    StartOn("C.UTF-8");
    const std::string data = pw::FromUtf8(m_dir.Str() + "/Übung", CodePage::Cp1252);
    core::SetDataDirectory(data);
    EXPECT_FALSE(core::ChangeStationCodePages(kRussian));
    EXPECT_TRUE(Same(pw::CurrentCodePages(), kWestern));
    EXPECT_EQ(core::DataDirectory(), data);

    // One it can spell is spelt anew in it, with the profile's path: the euro sign is 0x80 in CP1252, 0x88 in
    // CP1251.
    const std::string both = m_dir.Str() + "/Fido \xE2\x82\xAC";  // "Fido €"
    core::SetDataDirectory(pw::FromUtf8(both, CodePage::Cp1252));
    core::SetProfileFileName(pw::FromUtf8(both + "/vesk.ini", CodePage::Cp1252));
    ASSERT_TRUE(core::ChangeStationCodePages(kRussian));
    EXPECT_TRUE(Same(pw::CurrentCodePages(), kRussian));
    EXPECT_EQ(core::DataDirectory(), pw::FromUtf8(both, CodePage::Cp1251));
    EXPECT_EQ(core::ProfileFileName(), pw::FromUtf8(both + "/vesk.ini", CodePage::Cp1251));
    core::SetProfileFileName(m_dir / "vesk.ini");
}

// "My System" shows the pages in use and refuses, before making any folder, one whose name lost characters.
TEST_F(StationCodePagesTest, StationDialogShowsThePagesAndRefusesUnspeltFolders)
{
    pw::SetCodePages(kWestern);
    core::SetUiLanguage(core::kLangEnglish);
    const std::string good = m_dir / "Fido";
    const std::string lost = m_dir / "?????";
    ui::testing::ExpectDialog("IDD_CFG_SYSTEM", [&](ui::Dialog& d) {
        EXPECT_EQ(d.Text(Station::kCodePages), "OEM 437, ANSI 1252");
        d.SetCheck(Station::kFollowRoot, 0);
        d.SetText(Station::kBasePath, good);
        d.SetText(Station::kMsgBasePath, lost);
        d.Click(Station::kSave);
        d.Click(Station::kCancel);
    });
    Station dialog;
    EXPECT_EQ(dialog.DoModal(), ui::kIdCancel);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The folder name " + lost +
                                                   " has characters that the code page CP1252 cannot hold."});
    EXPECT_FALSE(std::filesystem::exists(good));
    EXPECT_FALSE(std::filesystem::exists(lost));
    EXPECT_EQ(Key(core::ProfileSection::Common, "MsgBasePath"), "<missing>");

    // At start the same name is found in the profile.
    core::ProfileWriteString(core::ProfileSection::Common, "MsgBasePath", lost, false);
    const auto unspelt = core::FirstUnspelledFolderSetting();
    ASSERT_TRUE(unspelt.has_value());
    EXPECT_EQ(unspelt->key, "MsgBasePath");
    EXPECT_EQ(unspelt->folder, lost);
}

}  // namespace
