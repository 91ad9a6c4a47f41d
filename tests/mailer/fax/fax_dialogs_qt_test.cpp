// The fax setup drawn by the Qt backend off screen, in English, German and Russian: PNG files in the build's
// "screenshots" folder for a person to look at.
#include <gtest/gtest.h>

#include "core/config/config_list.h"
#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailer/fax/fax_cfg_dlg.h"
#include "mailer/fax/fax_settings.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

class FaxDialogScreens : public testsupport::QtScreenTest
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
        core::CConfigList settings;
        for (const char* line : {"xdg-open", "-", "-", "/home/ann/fidonet/fax", "display %1"})
            settings.AddTail(line);
        settings.INT1 = 1;
        settings.INT3 = 1;
        // Cancel reads the file back after each picture.
        ASSERT_EQ(settings.SaveList(mailer::kFaxSettingsFile, 0), 1);
        mailer::LoadFaxSettings();
    }
    void TearDown() override
    {
        mailer::SetFaxSettings({});
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        QtScreenTest::TearDown();
    }

    testsupport::TempDir m_dir;
};

TEST_F(FaxDialogScreens, FaxSetupInThreeLanguages)
{
    const struct
    {
        int language;
        const char* name;
    } languages[] = {{core::kLangEnglish, "english"}, {core::kLangGerman, "german"}, {core::kLangRussian, "russian"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        testsupport::UseLanguage(l.language);
        mailer::CFaxCfgDlg dialog;
        testsupport::ShootDialog(dialog, m_dir.Str(), std::string("fax_setup_") + l.name + ".png",
                                 mailer::CFaxCfgDlg::kCancel, [](platform::ui::Dialog&) {});
    }
}

}  // namespace
