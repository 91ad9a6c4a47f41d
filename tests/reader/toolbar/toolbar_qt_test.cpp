// The floating toolbar and its icon setup drawn by the Qt backend off screen (the setup in English, German and
// Russian): PNG files in the build's "screenshots" folder for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/settings/profile_settings.h"
#include "reader/mainwnd/toolbar_images.h"
#include "reader/toolbar/floating_bar_dlg.h"
#include "reader/toolbar/icon_cfg_dlg.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/png_size.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

class ToolbarScreens : public testsupport::QtScreenTest
{
protected:
    void SetUp() override
    {
        QtScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        core::SetProfileFileName(m_dir / "vesk.ini");
        m_old_dir = fs::current_path();
        fs::current_path(m_dir.Path());
        reader::RegisterToolbarImages();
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

TEST_F(ToolbarScreens, TheBarAndItsSetup)
{
    reader::CFloatingBarDlg bar;
    bar.Create(nullptr);
    bar.MoveWindow({100, 100, 100 + 205 + 8, 100 + 3 * 26 + 8});
    bar.ShowWindow(true);
    const std::string png = m_dir / "floating_bar.png";
    ASSERT_TRUE(bar.SaveImage(png));
    int width = 0, height = 0;
    ASSERT_TRUE(testsupport::PngSize(png, width, height));
    EXPECT_GE(width, 185);
    EXPECT_GE(height, 78);
    fs::copy_file(png, testsupport::ScreenshotsDir() / "floating_bar.png", fs::copy_options::overwrite_existing);
    bar.DestroyWindow();

    const struct
    {
        int language;
        const char* name;
    } languages[] = {{core::kLangEnglish, "english"}, {core::kLangGerman, "german"}, {core::kLangRussian, "russian"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        testsupport::UseLanguage(l.language);
        core::CConfigList order;
        order.Assign({"FIND", "EMPTY", "EXIT"});
        reader::CIconCfgDlg setup(order, nullptr);
        testsupport::ShootDialog(
            setup, m_dir.Str(), std::string("icon_setup_") + l.name + ".png", reader::CIconCfgDlg::kCancel,
            [](ui::Dialog&) {}, 300, 200);
    }
}

}  // namespace
