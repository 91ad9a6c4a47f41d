// The timed question box, the notice window and the splash screen on the Qt backend, offscreen: they open,
// close when their timers fire, and their screenshots (saved in build/*/screenshots) show the texts in the
// three languages.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/dialogs/notices.h"
#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "reader/notices/notice_windows.h"
#include "reader/notices/notice_wnd.h"
#include "reader/notices/splash_wnd.h"
#include "reader/notices/timed_question_dlg.h"
#include "tests/support/png_size.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace ui = platform::ui;
using reader::CTimedQuestionDlg;

namespace {

class NoticesQtTest : public testsupport::QtScreenTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        QtScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // The shipped catalog, with the station's Russian code pages.
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        core::SetUiLanguage(GetParam());
        reader::InstallNoticeWindows();
    }
    void TearDown() override
    {
        core::SetNoticeWindows(nullptr);
        core::SetUiLanguage(core::kLangEnglish);
        QtScreenTest::TearDown();
    }
    std::string Name(const char* what) const
    {
        static const char* const kNames[] = {"english", "german", "russian"};
        return (testsupport::ScreenshotsDir() / (std::string(what) + "_" + kNames[GetParam()] + ".png")).string();
    }

    testsupport::TempDir m_dir;
};

}  // namespace

TEST_P(NoticesQtTest, TimedQuestionOpensCountsAndClosesByItself)
{
    const std::string png = Name("timed_question");
    std::vector<std::string> counts;
    ui::testing::ExpectDialog("", [&](ui::Dialog& d) {
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_NE(d.Text(CTimedQuestionDlg::kMessage), "Message");  // the catalog's text
        EXPECT_TRUE(d.SaveImage(png));
        counts.push_back(d.Text(CTimedQuestionDlg::kFirst));
        while (d.FireTimer(CTimedQuestionDlg::kCountdownTimer))
            counts.push_back(d.Text(CTimedQuestionDlg::kFirst));
    });
    const std::string yes = core::LangText3("Ja", "Yes", "Да"), no = core::LangText3("Nein", "No", "Нет");
    EXPECT_EQ(core::AskTimedQuestion("TI_CPYDIFF", 1, 2, yes, no), 1);
    const std::string unit = core::LangText3("sek", "sec", "сек");
    EXPECT_EQ(counts, (std::vector<std::string>{yes + " (2 " + unit + ")", yes + " (2 " + unit + ")",
                                                yes + " (1 " + unit + ")", yes + " (1 " + unit + ")"}));
    int width = 0, height = 0;
    ASSERT_TRUE(testsupport::PngSize(png, width, height));
    EXPECT_GT(width, 200);
    EXPECT_GT(height, 60);
}

TEST_P(NoticesQtTest, NoticeWindowShowsItsCaptionAndClosesAtItsTime)
{
    const std::string png = Name("notice");
    const std::string text = core::LangText3("Erstelle Empfangsbestaetigung", "Generating receipt confirmation",
                                             "Создание подтверждения получения");
    ui::testing::ExpectDialog("", [&](ui::Dialog& d) {
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(d.Caption(), text);
        EXPECT_EQ(d.TimerInterval(reader::CNoticeWnd::kCloseTimer), 600);
        EXPECT_TRUE(d.SaveImage(png));
        EXPECT_TRUE(d.FireTimer(reader::CNoticeWnd::kCloseTimer));
    });
    core::ShowNotice(text, 200);
    EXPECT_EQ(ui::testing::PendingDialogScripts(), 0u);
    int width = 0, height = 0;
    EXPECT_TRUE(testsupport::PngSize(png, width, height));
}

INSTANTIATE_TEST_SUITE_P(Languages, NoticesQtTest,
                         ::testing::Values(core::kLangEnglish, core::kLangGerman, core::kLangRussian));

using SplashQt = testsupport::QtScreenTest;

TEST_F(SplashQt, SplashScreenPaintsItsBitmap)
{
    reader::EnableSplash(true);
    ASSERT_TRUE(reader::ShowSplash(nullptr));
    reader::CSplashWnd* splash = reader::CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    const std::string png = (testsupport::ScreenshotsDir() / "splash.png").string();
    EXPECT_TRUE(splash->SaveImage(png));
    EXPECT_TRUE(splash->FireTimer(reader::CSplashWnd::kCloseTimer));
    EXPECT_EQ(reader::CSplashWnd::Current(), nullptr);
    ui::ProcessPendingCalls();
    reader::EnableSplash(false);
    int width = 0, height = 0;
    ASSERT_TRUE(testsupport::PngSize(png, width, height));
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 220);
}
