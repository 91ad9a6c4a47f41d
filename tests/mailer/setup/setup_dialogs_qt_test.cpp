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
#include "tests/support/dialog_script.h"
#include "tests/support/dialog_shots.h"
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
        testsupport::UseLanguage(l.language);
        mailer::CTrashFilterDlg trash;
        testsupport::ShootDialog(trash, m_dir.Str(), std::string("trash_filter_") + l.name + ".png",
                                 mailer::CTrashFilterDlg::kCancel,
                                 [](ui::Dialog& d) { testsupport::SelectItem(d, mailer::CTrashFilterDlg::kRules, 0); });
        mailer::CSoundCfgDlg sounds;
        testsupport::ShootDialog(sounds, m_dir.Str(), std::string("sound_setup_") + l.name + ".png",
                                 mailer::CSoundCfgDlg::kCancel,
                                 [](ui::Dialog& d) { testsupport::SelectItem(d, mailer::CSoundCfgDlg::kEvents, 3); });
        mailer::CExternalBrowserDlg browser(
            {"http://www.fidonet.org/", "ftp://ftp.example.org/pub/", "mailto:sysop@example.org"});
        testsupport::ShootDialog(
            browser, m_dir.Str(), std::string("browser_start_") + l.name + ".png", mailer::CExternalBrowserDlg::kCancel,
            [](ui::Dialog& d) { testsupport::SelectItem(d, mailer::CExternalBrowserDlg::kResources, 0); });
    }
}

}  // namespace
