// The two log dialogs rendered by the Qt backend offscreen; the pictures are kept for a person to look at.
#include "core/dialogs/log_options_dlg.h"
#include "core/dialogs/log_view_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;

class LogDialogsQtTest : public testsupport::QtScreenTest
{
protected:
    void SetUp() override
    {
        QtScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        testsupport::WriteFileText(m_dir / "vesk.ini", "");
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
    }

    // Saves the window and keeps a copy under the build's screenshots folder.
    void Shoot(ui::Dialog& d, const std::string& name)
    {
        const std::string png = m_dir / name;
        ASSERT_TRUE(d.SaveImage(png));
        EXPECT_GT(std::filesystem::file_size(png), 1000u);
        std::filesystem::copy_file(png, testsupport::ScreenshotsDir() / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    testsupport::TempDir m_dir;
};

TEST_F(LogDialogsQtTest, ViewerWithALog)
{
    std::string log = "\n         --=====[ MAILER: starting session on 12/27/26 ]=====--\n";
    for (int i = 0; i < 40; ++i)
        log += "12:00:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + " Calling 2:5020/" + std::to_string(i) +
               "\n";
    testsupport::WriteFileText(m_dir / "veskmail.log", log);
    core::CLogViewDlg dlg;
    ui::testing::ExpectDialog("IDD_LOGFILE_DISPLAY", [&](ui::Dialog& d) {
        d.Click(core::CLogViewDlg::kMailerLog);
        Shoot(d, "log_view.png");
        d.Click(core::CLogViewDlg::kExit);
    });
    EXPECT_EQ(dlg.DoModal(), 1);
}

TEST_F(LogDialogsQtTest, Options)
{
    core::CLogOptionsDlg dlg;
    ui::testing::ExpectDialog("IDD_CFG_LOGFILES", [&](ui::Dialog& d) {
        Shoot(d, "log_options.png");
        d.Click(core::CLogOptionsDlg::kCancel);
    });
    EXPECT_EQ(dlg.DoModal(), 2);
}

}  // namespace
