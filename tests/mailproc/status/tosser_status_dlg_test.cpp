#include "mailproc/status/tosser_status_dlg.h"

#include <gtest/gtest.h>

#include "core/settings/profile_settings.h"
#include "mailproc/status/status_window_line.h"
#include "mailproc/tosser/tosser_counters.h"
#include "platform/ui/application.h"
#include "platform/ui/list_box.h"
#include "platform/ui/range_controls.h"
#include "platform/ui/testing.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;
using mailproc::CTosserStatusDlg;

class TosserStatusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        core::SetProfileFileName(m_dir / "vesk.ini");
    }
    testsupport::TempDir m_dir;
};

TEST(TosserWindowLine, TimeTwoBlanksAndTheTextUpToItsLineFeed)
{
    EXPECT_EQ(mailproc::FormatStatusWindowLine("Tossing 1.pkt\nrest", 9, 5, 7), "09:05:07  Tossing 1.pkt");
}

TEST_F(TosserStatusTest, ChannelCommandsReachTheWindow)
{
    CTosserStatusDlg d;
    ASSERT_TRUE(d.Create());
    ui::ListBox list(d, CTosserStatusDlg::kLogList);
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(d.HandleStatusCommand("TOSSER_ADD_LISTBOX line " + std::to_string(i)));
    ASSERT_EQ(list.Count(), 30);
    EXPECT_EQ(list.Text(29).substr(8), "  line 29");
    EXPECT_EQ(list.TopIndex(), 28);  // the last two lines in view

    auto& c = mailproc::TossCounters();
    c.Clear();
    c.packets = 3;
    c.mails = 120;
    c.bytes = 5000000000LL;
    mailproc::SetTosserStatusText("Tossing");
    EXPECT_TRUE(d.HandleStatusCommand("UPDATE_TOSSER"));
    EXPECT_EQ(d.Text(CTosserStatusDlg::kPacketsTotal), "3");
    EXPECT_EQ(d.Text(CTosserStatusDlg::kMailsTotal), "120");
    EXPECT_EQ(d.Text(CTosserStatusDlg::kBytesTotal), "5000000000");
    EXPECT_EQ(d.Text(CTosserStatusDlg::kStatusText), "Tossing");

    ui::ProgressBar bar(d, CTosserStatusDlg::kProgress);
    EXPECT_TRUE(d.HandleStatusCommand("TOSSER_PROZ 0 6000000000"));
    EXPECT_TRUE(d.HandleStatusCommand("TOSSER_PROZ 3000000000"));
    EXPECT_EQ(bar.Pos(), CTosserStatusDlg::kProgressRange / 2);
    EXPECT_FALSE(d.HandleStatusCommand("UPDATE_MAILER"));

    d.Click(CTosserStatusDlg::kClear);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(d.Text(CTosserStatusDlg::kMailsTotal), "");
    EXPECT_EQ(bar.Pos(), 0);
    c.Clear();
}

TEST_F(TosserStatusTest, CheckBoxesKeysStartAndHide)
{
    core::ProfileWriteInt(core::ProfileSection::Tosser, "TossHidden", 1, false);
    CTosserStatusDlg d;
    int started = 0;
    std::vector<bool> shown;
    d.start_tosser = [&] { ++started; };
    d.visibility_changed = [&](bool on) { shown.push_back(on); };
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(d.GetCheck(CTosserStatusDlg::kTossHidden), 1);
    EXPECT_EQ(d.GetCheck(CTosserStatusDlg::kIgnoreErrors), 0);
    d.Click(CTosserStatusDlg::kIgnoreErrors);
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Tosser, "IgnoreErrors", 0), 1);
    d.Click(CTosserStatusDlg::kTossHidden);
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Tosser, "TossHidden", 1), 0);
    d.Click(CTosserStatusDlg::kStart);
    EXPECT_EQ(started, 1);

    d.ShowStatusWindow(true);
    EXPECT_TRUE(d.IsWindowVisible());
    ui::KeyEvent ctrl2;
    ctrl2.key = '2';
    ctrl2.mods = ui::mod::Ctrl;
    EXPECT_TRUE(d.KeyDown(ctrl2));
    EXPECT_FALSE(d.IsWindowVisible());
    d.ShowStatusWindow(true);
    d.Click(CTosserStatusDlg::kHide);
    EXPECT_FALSE(d.IsWindowVisible());
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
    EXPECT_TRUE(d.HasWindow());  // hidden, never destroyed
}

}  // namespace
