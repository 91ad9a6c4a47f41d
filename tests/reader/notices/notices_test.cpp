// The timed question box, the notice window and the splash screen without a screen: the test fires their
// timers and reads what they show.
#include <gtest/gtest.h>

#include "core/dialogs/notices.h"
#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "reader/notices/notice_windows.h"
#include "reader/notices/notice_wnd.h"
#include "reader/notices/splash_wnd.h"
#include "reader/notices/timed_question_dlg.h"
#include "tests/support/temp_dir.h"

namespace ui = platform::ui;
using reader::CTimedQuestionDlg;

namespace {

class NoticesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        testsupport::WriteFileText(m_dir / "VeskMsg.def", "SECTION USA\r\nTI_CPYDIFF \"Copy the nodediff?\"\r\n"
                                                          "SECTION GERMANY\r\nTI_CPYDIFF \"Nodediff kopieren?\"\r\n");
        reader::InstallNoticeWindows();
    }
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        core::SetNoticeWindows(nullptr);
        platform::win::SetCodePages(platform::win::DefaultCodePages());
    }
    testsupport::TempDir m_dir;
};

}  // namespace

TEST_F(NoticesTest, TimedQuestionCountsDownAndTakesTheDefault)
{
    std::vector<std::string> shown;
    ui::testing::ExpectDialog("", [&](ui::Dialog& d) {
        EXPECT_EQ(d.Template().id, 224);
        EXPECT_EQ(d.Text(CTimedQuestionDlg::kMessage), "Copy the nodediff?");
        EXPECT_EQ(d.Text(CTimedQuestionDlg::kFirst), "Yes");
        EXPECT_EQ(d.TimerInterval(CTimedQuestionDlg::kCountdownTimer), 1000);
        EXPECT_EQ(d.Focus(), CTimedQuestionDlg::kSecond);
        EXPECT_EQ(d.DefaultButton(), CTimedQuestionDlg::kSecond);
        shown.push_back(d.Text(CTimedQuestionDlg::kSecond));
        for (int tick = 0; tick < 3; ++tick) {
            ASSERT_TRUE(d.FireTimer(CTimedQuestionDlg::kCountdownTimer));
            shown.push_back(d.Text(CTimedQuestionDlg::kSecond));
        }
        ASSERT_TRUE(d.FireTimer(CTimedQuestionDlg::kCountdownTimer));  // the tick after the one showing 1
        EXPECT_FALSE(d.TimerActive(CTimedQuestionDlg::kCountdownTimer));
    });
    EXPECT_EQ(core::AskTimedQuestion("TI_CPYDIFF", 2, 3, "Yes", "No"), 2);
    EXPECT_EQ(shown, (std::vector<std::string>{"No (3 sec)", "No (3 sec)", "No (2 sec)", "No (1 sec)"}));
    EXPECT_TRUE(ui::testing::Failures().empty());
}

TEST_F(NoticesTest, TimedQuestionButtonsAndLanguages)
{
    ui::testing::ExpectDialog("", [](ui::Dialog& d) {
        d.FireTimer(CTimedQuestionDlg::kCountdownTimer);
        d.Click(CTimedQuestionDlg::kFirst);
    });
    EXPECT_EQ(core::AskTimedQuestion("TI_CPYDIFF", 2, 10, "", ""), 1);
    ui::testing::ExpectDialog("", [](ui::Dialog& d) { d.KeyDown({ui::key::Escape}); });
    EXPECT_EQ(core::AskTimedQuestion("TI_CPYDIFF", 1, 10, "Yes", "No"), 2);

    core::SetUiLanguage(core::kLangGerman);
    ui::testing::ExpectDialog("", [](ui::Dialog& d) {
        EXPECT_EQ(d.Text(CTimedQuestionDlg::kMessage), "Nodediff kopieren?");
        EXPECT_EQ(d.Text(CTimedQuestionDlg::kFirst), "Ja (10 sek)");
        d.KeyDown({ui::key::Return});  // Enter presses the counting button
    });
    EXPECT_EQ(core::AskTimedQuestion("TI_CPYDIFF", 1, 10, "Ja", "Nein"), 1);

    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    core::SetUiLanguage(core::kLangRussian);
    ui::testing::ExpectDialog("", [](ui::Dialog& d) {
        EXPECT_EQ(d.Text(CTimedQuestionDlg::kMessage), "Message");  // no Russian text in this catalog
        EXPECT_EQ(d.Text(CTimedQuestionDlg::kSecond), core::AnsiText("Нет (5 сек)"));
        d.Click(CTimedQuestionDlg::kSecond);
    });
    EXPECT_EQ(core::AskTimedQuestion("TI_CPYDIFF", 2, 5, core::AnsiText("Да"), core::AnsiText("Нет")), 2);
    EXPECT_TRUE(ui::testing::BoxLog().empty());  // a missing text shows no box
}

TEST_F(NoticesTest, TimedQuestionWithoutSecondsWaitsForAButton)
{
    ui::testing::ExpectDialog("", [](ui::Dialog& d) {
        EXPECT_FALSE(d.TimerActive(CTimedQuestionDlg::kCountdownTimer));
        EXPECT_EQ(d.Text(CTimedQuestionDlg::kFirst), "OK (0 sec)");
        EXPECT_EQ(d.Text(CTimedQuestionDlg::kSecond), "Cancel");
        d.Click(CTimedQuestionDlg::kSecond);
    });
    EXPECT_EQ(core::AskTimedQuestion("NO_SUCH_KEY", 1, 0, "", ""), 2);
}

TEST_F(NoticesTest, NoticeWindowShowsItsTextAndClosesAfterItsTime)
{
    for (int ms : {0, 100}) {
        SCOPED_TRACE(ms);
        ui::testing::ExpectDialog("", [ms](ui::Dialog& d) {
            EXPECT_EQ(d.Template().id, 168);
            EXPECT_EQ(d.Caption(), "Purging remaining areas");
            EXPECT_EQ(d.TimerInterval(reader::CNoticeWnd::kCloseTimer), ms + 400);
            const ui::Rect w = d.WindowRect(), desk = ui::DesktopRect();
            EXPECT_EQ(w.left, desk.left + (desk.Width() - w.Width()) / 2);
            EXPECT_TRUE(d.FireTimer(reader::CNoticeWnd::kCloseTimer));
            EXPECT_FALSE(d.TimerActive(reader::CNoticeWnd::kCloseTimer));
        });
        core::ShowNotice("Purging remaining areas", ms);
    }
    ui::testing::ExpectDialog("", [](ui::Dialog& d) {
        EXPECT_EQ(d.Caption(), "Title");  // an empty text keeps the template's caption
        d.FireTimer(reader::CNoticeWnd::kCloseTimer);
    });
    core::ShowNotice("", 300);
    EXPECT_EQ(ui::testing::PendingDialogScripts(), 0u);
    EXPECT_TRUE(ui::testing::Failures().empty());
}

TEST_F(NoticesTest, SplashShowsOnceWhenEnabledAndDeletesItself)
{
    ui::Dialog main(ui::DialogTemplate{102, "Vesk/2001", "IDD_MAIN_WINDOW", {0, 0, 300, 200}});
    reader::EnableSplash(false);
    EXPECT_FALSE(reader::ShowSplash(&main));
    reader::EnableSplash(true);
    ASSERT_TRUE(reader::ShowSplash(&main));
    reader::CSplashWnd* splash = reader::CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(reader::ShowSplash(&main));  // one at a time
    EXPECT_TRUE(splash->IsWindowVisible());
    EXPECT_EQ(splash->ClientRect(), (ui::Rect{0, 0, 400, 220}));  // the bitmap's size
    EXPECT_EQ(splash->TimerInterval(reader::CSplashWnd::kCloseTimer), 2000);
    EXPECT_TRUE(splash->FireTimer(reader::CSplashWnd::kCloseTimer));
    EXPECT_EQ(reader::CSplashWnd::Current(), nullptr);
    EXPECT_EQ(ui::ProcessPendingCalls(), 1u);  // the window deleted itself
    reader::EnableSplash(false);
}
