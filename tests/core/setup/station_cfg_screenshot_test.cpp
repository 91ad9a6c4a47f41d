// "My System" drawn by the Qt backend, off screen, in the three languages, with the station's code pages: PNG
// files in the build's "screenshots" folder for a person to look at.
#include "core/setup/station_cfg_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/setup/station_identity.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "tests/support/png_size.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using Dlg = core::CStationCfgDlg;

class StationScreenshot : public testsupport::QtScreenTest
{
protected:
    void SetUp() override
    {
        QtScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        fs::copy_file(testsupport::SourceDir() + "/data/lang.def", m_dir / "lang.def");
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::SetDataDirectory(m_dir.Str());
        core::LoadBasePaths(m_dir.Str());
        m_old = fs::current_path();
        fs::current_path(m_dir.Path());
    }
    void TearDown() override
    {
        if (!m_old.empty())
            fs::current_path(m_old);
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        QtScreenTest::TearDown();
    }

    void Shoot(int language, const std::string& file, const char* label_utf8)
    {
        core::SetUiLanguage(language);
        core::LoadLanguageTable(language);
        const std::string png = m_dir / file;
        ui::testing::ExpectDialog("IDD_CFG_SYSTEM", [&](ui::Dialog& d) {
            d.SetText(Dlg::kFirstName, "Ivan");
            d.SetText(Dlg::kSecondName, "Petrov");
            d.SetText(Dlg::kSystemName, "Home Point");
            EXPECT_EQ(platform::win::ToUtf8(d.Text(Dlg::kCodePagesLabel), platform::win::CodePage::Cp1251), label_utf8);
            EXPECT_EQ(d.Text(Dlg::kCodePages), "OEM 866, ANSI 1251");
            EXPECT_TRUE(d.SaveImage(png));
            d.Click(ui::kIdCancel);
        });
        Dlg dialog;
        EXPECT_EQ(dialog.DoModal(), ui::kIdCancel);
        int width = 0, height = 0;
        ASSERT_TRUE(testsupport::PngSize(png, width, height));
        EXPECT_GT(width, 400);
        EXPECT_GT(height, 300);
        const auto shots = fs::path(testsupport::BinaryDir()) / "screenshots";
        fs::create_directories(shots);
        fs::copy_file(png, shots / file, fs::copy_options::overwrite_existing);
    }

    testsupport::TempDir m_dir;
    fs::path m_old;
};

TEST_F(StationScreenshot, ThreeLanguages)
{
    Shoot(core::kLangEnglish, "station_cfg_en.png", "Code pages:");
    Shoot(core::kLangGerman, "station_cfg_de.png", "Codepages:");
    Shoot(core::kLangRussian, "station_cfg_ru.png", "Кодовые страницы:");
}

}  // namespace
