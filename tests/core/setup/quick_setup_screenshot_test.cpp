// The quick setup drawn by the Qt backend, off screen, in English and in Russian: PNG files in the build's
// "screenshots" folder for a person to look at.
#include "core/setup/quick_setup_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "tests/support/png_size.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using Dlg = core::CQuickSetupDlg;

class QuickSetupScreenshot : public testsupport::QtScreenTest
{
protected:
    void SetUp() override
    {
        QtScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* name : {"VeskMsg.def", "lang.def"})
            fs::copy_file(testsupport::SourceDir() + "/data/" + name, m_dir / name);
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        m_old = fs::current_path();
        fs::current_path(m_dir.Path());
    }
    void TearDown() override
    {
        if (!m_old.empty())
            fs::current_path(m_old);
        QtScreenTest::TearDown();
    }

    void Shoot(int language_item, const std::string& file, const char* first, const char* last, const char* system,
               const char* location)
    {
        const std::string png = m_dir / file;
        const auto ansi = [](const char* utf8) {
            return platform::win::FromUtf8(utf8, platform::win::CodePage::Cp1251);
        };
        ui::testing::ExpectDialog("IDD_QUICK_SETUP", [&](ui::Dialog& d) {
            d.SelectItem(Dlg::kLanguage, language_item);
            d.SetText(Dlg::kFirstName, ansi(first));
            d.SetText(Dlg::kSecondName, ansi(last));
            d.SetText(Dlg::kSystemName, ansi(system));
            d.SetText(Dlg::kLocation, ansi(location));
            d.SetText(Dlg::kTelephone, "-Unpublished-");
            d.SetText(Dlg::kBossSystemName, "Fido Station");
            d.SetText(Dlg::kBossSysop, "Pavel Sidorov");
            d.SetText(Dlg::kBossAddress, "2:5020/1");
            d.SetText(Dlg::kBossPhone, "7-495-1234567");
            d.SetText(Dlg::kPoint, "2:5020/1.42");
            d.SetText(Dlg::kPassword, "secret");
            EXPECT_TRUE(d.SaveImage(png));
            d.Click(ui::kIdCancel);
        });
        Dlg dialog(m_dir.Str());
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

TEST_F(QuickSetupScreenshot, English)
{
    Shoot(1, "quick_setup_en.png", "Ivan", "Petrov", "Home Point", "Moscow");
}

TEST_F(QuickSetupScreenshot, Russian)
{
    Shoot(0, "quick_setup_ru.png", "Иван", "Петров", "Домашний поинт", "Москва");
}

}  // namespace
