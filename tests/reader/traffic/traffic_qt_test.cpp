// The area traffic window drawn by the Qt backend off screen in English, German and Russian, over a log of
// three areas and two days: PNG files in the build's "screenshots" folder for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "reader/traffic/traffic_dlg.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

class TrafficScreens : public testsupport::QtScreenTest
{
protected:
    void SetUp() override
    {
        QtScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        m_old_dir = fs::current_path();
        fs::current_path(m_dir.Path());
        testsupport::WriteFileText(m_dir / "traffic.log", "I 6a3b1c20 RU.FIDO 12\nE 6a3b1c20 RU.FIDO 2\n"
                                                          "I 6a3b1c20 SU.LINUX 40\nE 6a3c6da0 N5020.LOCAL 1\n"
                                                          "I 6a3c6da0 RU.FIDO 7\n");
    }
    void TearDown() override
    {
        fs::current_path(m_old_dir);
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        QtScreenTest::TearDown();
    }
    testsupport::TempDir m_dir;
    fs::path m_old_dir;
};

TEST_F(TrafficScreens, TheTrafficWindowInThreeLanguages)
{
    const struct
    {
        int language;
        const char* name;
    } languages[] = {{core::kLangEnglish, "english"}, {core::kLangGerman, "german"}, {core::kLangRussian, "russian"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        testsupport::UseLanguage(l.language);
        reader::CTrafficDlg dialog;
        testsupport::ShootDialog(dialog, m_dir.Str(), std::string("traffic_") + l.name + ".png",
                                 reader::CTrafficDlg::kOk, [](ui::Dialog&) {});
    }
}

}  // namespace
