// The preference dialogs drawn by the Qt backend off screen, in English, German and Russian: PNG files in the
// build's "screenshots" folder for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "core/config/program_lists.h"
#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"
#include "platform/ui/list_view.h"
#include "reader/lists/subject_rules.h"
#include "reader/mainwnd/configuration_lists.h"
#include "reader/prefs/carbon_cfg_dlg.h"
#include "reader/prefs/char_conversion_dlg.h"
#include "reader/prefs/color_cfg_dlg.h"
#include "reader/prefs/editor_cfg_dlg.h"
#include "reader/prefs/kludges_cfg_dlg.h"
#include "reader/prefs/others_cfg_dlg.h"
#include "reader/prefs/print_cfg_dlg.h"
#include "reader/prefs/subject_list_adjust_dlg.h"
#include "reader/reading/reader_switches.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;

class PrefsScreens : public testsupport::QtScreenTest
{
protected:
    void SetUp() override
    {
        QtScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        testsupport::WriteFileText(m_dir / "vesk.ini", "[Common]\r\nFirstName=Ivan\r\nSecondName=Petrov\r\n");
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        core::LoadColorSettings();
        core::LoadEditorSettings();
        reader::LoadReaderSwitches();
    }
    void TearDown() override
    {
        reader::StartupLists().carbon_copies.RemoveAll();
        core::CharConversionList().RemoveAll();
        reader::SubjectRules().RemoveAll();
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        QtScreenTest::TearDown();
    }
    template <class D> void Shoot(const std::string& name, int leave, std::function<void(ui::Dialog&)> fill = {})
    {
        D d;
        testsupport::ShootDialog(
            d, m_dir.Str(), name, leave, fill ? fill : [](ui::Dialog&) {}, 300, 150);
    }
    testsupport::TempDir m_dir;
};

TEST_F(PrefsScreens, EightDialogsInThreeLanguages)
{
    const struct
    {
        int language;
        const char* name;
    } languages[] = {{core::kLangEnglish, "english"}, {core::kLangGerman, "german"}, {core::kLangRussian, "russian"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        testsupport::UseLanguage(l.language);
        const std::string suffix = std::string("_") + l.name + ".png";
        core::CConfigList carbons;
        carbons.INT3 = 1;
        carbons.AddTail("IMPORTANT\tI\tLOCALMAIL\tRU.FIDO\t+");
        carbons.AddTail("Sysop\t \tASAVED:SYSOP\t\t ");
        ASSERT_EQ(carbons.SaveList("Carbons.cfg", 0), 1);
        std::filesystem::remove(m_dir / "subcol.cfg");
        reader::LoadSubjectRules();
        core::CharConversionList().RemoveAll();
        core::CharConversionList().AddTail("\xE4\tae");
        core::CharConversionList().AddTail("\xDF\tss");
        core::ProfileWriteString(core::ProfileSection::Editor, "ExtraKludges", "X-Mailer: Vesk", false);

        Shoot<reader::CColorCfgDlg>("prefs_colors" + suffix, reader::CColorCfgDlg::kCancel);
        Shoot<reader::CSubjectListAdjustDlg>("prefs_subject_columns" + suffix, reader::CSubjectListAdjustDlg::kCancel);
        Shoot<reader::CEditorCfgDlg>("prefs_editor" + suffix, reader::CEditorCfgDlg::kCancel);
        Shoot<reader::COthersCfgDlg>("prefs_others" + suffix, reader::COthersCfgDlg::kCancel);
        Shoot<reader::CPrintCfgDlg>("prefs_print" + suffix, reader::CPrintCfgDlg::kCancel);
        Shoot<reader::CCarbonCfgDlg>("prefs_carbons" + suffix, reader::CCarbonCfgDlg::kCancel, [](ui::Dialog& d) {
            ui::ListView(d, reader::CCarbonCfgDlg::kList).SetSelected(0, true);
            d.SendNotify(reader::CCarbonCfgDlg::kList, ui::Notify::SelChange);
        });
        Shoot<reader::CCharConvDlg>("prefs_conversion" + suffix, reader::CCharConvDlg::kSave);
        Shoot<reader::CKludgesCfgDlg>("prefs_kludges" + suffix, reader::CKludgesCfgDlg::kCancel);
    }
}

}  // namespace
