// The trashcan filter, the sound setup and the browser start drawn by the Qt backend off screen, in English,
// German and Russian: PNG files in the build's "screenshots" folder for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config/config_list.h"
#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/sound/sound_events.h"
#include "mailer/setup/external_browser_dlg.h"
#include "mailer/setup/sound_cfg_dlg.h"
#include "mailer/setup/trash_filter_dlg.h"
#include "platform/ui/list_box.h"
#include "platform/ui/testing.h"
#include "tests/support/png_size.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

class SetupDialogScreens : public testsupport::QtScreenTest
{
protected:
    void SetUp() override
    {
        QtScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        testsupport::WriteFileText(m_dir / "vesk.ini", "[Common]\r\nBasePath=" + m_dir.Str() + "\r\n");
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        core::CConfigList rules;
        rules.AddTail("Bad Guy\tFROM TO \t3\tFIDO.*");
        rules.AddTail("free money\tSUBJECT \t4\t*");
        ASSERT_EQ(rules.SaveList(mailer::kTrashFilterFile, 0), 1);
        core::CConfigList browser;
        browser.AddTail("firefox %1 -new-tab");
        ASSERT_EQ(browser.SaveList(mailer::kBrowserFile, 0), 1);
        core::LoadSoundEvents(core::SoundEventTable(), true);
    }
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        QtScreenTest::TearDown();
    }
    void Language(int language)
    {
        const std::string file = testsupport::ReadFileText(testsupport::SourceDir() + "/data/lang.def");
        core::SetLanguageTable(language == core::kLangEnglish ? std::vector<std::string>{}
                                                              : core::ParseLanguageSection(file, language).entries);
        core::SetUiLanguage(language);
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
        int width = 0, height = 0;
        ASSERT_TRUE(testsupport::PngSize(png, width, height));
        EXPECT_GT(width, 500);
        EXPECT_GT(height, 300);
        const auto shots = fs::path(testsupport::BinaryDir()) / "screenshots";
        fs::create_directories(shots);
        fs::copy_file(png, shots / file, fs::copy_options::overwrite_existing);
    }
    static void Select(ui::Dialog& d, int id, int index)
    {
        ui::ListBox(d, id).SetCurSel(index);
        d.SendNotify(id, ui::Notify::SelChange);
    }

    testsupport::TempDir m_dir;
};

TEST_F(SetupDialogScreens, ThreeDialogsInThreeLanguages)
{
    const struct
    {
        int language;
        const char* name;
    } languages[] = {{core::kLangEnglish, "english"}, {core::kLangGerman, "german"}, {core::kLangRussian, "russian"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        Language(l.language);
        mailer::CTrashFilterDlg trash;
        Shoot(trash, std::string("trash_filter_") + l.name + ".png", mailer::CTrashFilterDlg::kCancel,
              [](ui::Dialog& d) { Select(d, mailer::CTrashFilterDlg::kRules, 0); });
        mailer::CSoundCfgDlg sounds;
        Shoot(sounds, std::string("sound_setup_") + l.name + ".png", mailer::CSoundCfgDlg::kCancel,
              [](ui::Dialog& d) { Select(d, mailer::CSoundCfgDlg::kEvents, 3); });
        mailer::CExternalBrowserDlg browser(
            {"http://www.fidonet.org/", "ftp://ftp.example.org/pub/", "mailto:sysop@example.org"});
        Shoot(browser, std::string("browser_start_") + l.name + ".png", mailer::CExternalBrowserDlg::kCancel,
              [](ui::Dialog& d) { Select(d, mailer::CExternalBrowserDlg::kResources, 0); });
    }
}

}  // namespace
