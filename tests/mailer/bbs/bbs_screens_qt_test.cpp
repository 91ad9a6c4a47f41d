// The BBS setup dialogs and the console window drawn by the Qt backend off screen, in English, German and
// Russian: PNG files in the build's "screenshots" folder for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config/config_list.h"
#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/bbs/bbs_console.h"
#include "mailer/bbs/bbs_console_window.h"
#include "mailer/bbs/bbs_keys.h"
#include "mailer/bbs/bbs_shipped_files.h"
#include "mailer/bbs/bbs_show_file.h"
#include "mailer/bbs/bbs_terminal.h"
#include "mailer/bbs/setup/bbs_area_dlg.h"
#include "mailer/bbs/setup/bbs_groups_dlg.h"
#include "mailer/bbs/setup/bbs_main_dlg.h"
#include "mailer/bbs/setup/bbs_users_dlg.h"
#include "platform/ui/list_box.h"
#include "platform/ui/testing.h"
#include "platform/ui/ui_thread.h"
#include "tests/mailer/bbs/bbs_station.h"
#include "tests/support/png_size.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

class BbsScreens : public testsupport::QtScreenTest
{
protected:
    void SetUp() override
    {
        QtScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        // In the OEM page of the desktop the tests run with (CP866): the Russian screens keep their letters.
        ASSERT_GT(mailer::CopyMissingBbsFiles(testsupport::SourceDir() + "/data/bbs", m_dir.Str()), 0);
        Save(mailer::kBbsLevelFile, {"10\t20\tGuests\t\t\t\t\t\t\t\t\t", "20\t45\tRegular callers\t\t\t\t\t\t\t\t\t",
                                     "100\t90\tPoints of the station\t\t\t\t\t\t\t\t\t"});
        Save(mailer::kBbsUserFile,
             {"Ann Tester\tEnglish\t20\tAB\tMain Street 5\tBerlin\t+49-30/123\t\t30\t1\t1A2B3C4D\t2700\t12/27/26",
              core::AnsiText("Иван Петров\tRussian\t100\tS\tЛенина 7\tМосква\t+7-495/1234567\t\t24\t1\t00000000"
                             "\t5400\t12/27/26"),
              "Zed Caller\tGerman\t10\t\tWeg 1\tKoeln\t0221/555\t0221/556\t24\t0\t0BADF00D\t600\t12/26/26"},
             -1);
        Save(mailer::kBbsMainFile, {"", "", "English", "BEEP", "20"});
        Save(mailer::kBbsAreaFile,
             {"/srv/fido/soft\tSoftware for the point\t10\t\t/srv/fido/soft\\files.bbs\t\t\t\t\t\t\t\t",
              "/srv/fido/nodelist\tNodelists of zone 2\t20\tA\t/srv/fido/nodelist\\files.bbs\t\t\t\t\t\t\t\t",
              "/srv/fido/private\tSysop's private files\t100\tS\t/srv/fido/private/files.bbs\t\t\t\t\t\t\t\t"});
    }
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        QtScreenTest::TearDown();
    }
    void Save(const char* name, const std::vector<std::string>& items, int conversion = 0)
    {
        core::CConfigList list;
        for (const std::string& item : items)
            list.AddTail(item);
        ASSERT_EQ(list.SaveList(name, conversion), 1);
    }
    void Language(int language)
    {
        const std::string file = testsupport::ReadFileText(testsupport::SourceDir() + "/data/lang.def");
        core::SetLanguageTable(language == core::kLangEnglish ? std::vector<std::string>{}
                                                              : core::ParseLanguageSection(file, language).entries);
        core::SetUiLanguage(language);
    }
    void Keep(const std::string& png, const std::string& file, int min_width, int min_height)
    {
        int width = 0, height = 0;
        ASSERT_TRUE(testsupport::PngSize(png, width, height)) << file;
        EXPECT_GT(width, min_width) << file;
        EXPECT_GT(height, min_height) << file;
        fs::copy_file(png, testsupport::ScreenshotsDir() / file, fs::copy_options::overwrite_existing);
    }
    void Shoot(ui::Dialog& dialog, const std::string& file, int leave, const std::function<void(ui::Dialog&)>& fill)
    {
        const std::string png = m_dir / file;
        ui::testing::ExpectDialog(dialog.Key(), [&](ui::Dialog& d) {
            fill(d);
            EXPECT_TRUE(d.SaveImage(png));
            d.Click(leave);
        });
        (void)dialog.DoModal();
        Keep(png, file, 400, 200);
    }

    testsupport::TempDir m_dir;
};

TEST_F(BbsScreens, TheSetupDialogsAndTheConsoleInThreeLanguages)
{
    const struct
    {
        int language;
        const char* name;
        const char* section;
    } languages[] = {{core::kLangEnglish, "english", "ENGLISH"},
                     {core::kLangGerman, "german", "GERMAN"},
                     {core::kLangRussian, "russian", "RUSSIAN"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        Language(l.language);
        mailer::CBbsUsersDlg users;
        Shoot(users, std::string("bbs_users_") + l.name + ".png", mailer::CBbsUsersDlg::kCancel,
              [](ui::Dialog& d) { d.SelectItem(mailer::CBbsUsersDlg::kList, 1); });
        mailer::CBbsGroupsDlg groups;
        Shoot(groups, std::string("bbs_groups_") + l.name + ".png", mailer::CBbsGroupsDlg::kCancel,
              [](ui::Dialog& d) { d.SelectItem(mailer::CBbsGroupsDlg::kList, 1); });
        mailer::CBbsMainDlg main;
        Shoot(main, std::string("bbs_main_") + l.name + ".png", mailer::CBbsMainDlg::kCancel, [](ui::Dialog&) {});
        mailer::CBbsAreaDlg areas;
        Shoot(areas, std::string("bbs_areas_") + l.name + ".png", mailer::CBbsAreaDlg::kCancel,
              [](ui::Dialog& d) { d.SelectItem(mailer::CBbsAreaDlg::kList, 1); });

        // The console as the sysop sees a caller at the start screen of his language.
        mailer::BbsConsole console;
        mailer::BbsSessionState state;
        state.language = l.section;
        bbstest::ManualClock clock;
        mailer::BbsTerminal t(mailer::kBbsLocalPort, console, state, clock);
        console.SetTitle("BBS Startup");
        mailer::BbsShowFile(t, "logo");
        t.NewLines(1);
        (void)t.Output(mailer::BbsText(t, "LOGIN"));
        mailer::CBbsConsoleWnd window(console);
        ASSERT_TRUE(window.Create(nullptr));
        window.ShowWindow(true);
        ui::ProcessPendingCalls();
        const std::string file = std::string("bbs_console_") + l.name + ".png";
        const std::string png = m_dir / file;
        EXPECT_TRUE(window.SaveImage(png));
        window.DestroyWindow();
        ui::ProcessPendingCalls();
        Keep(png, file, 600, 300);
    }
}

}  // namespace
