// The tosser window as the main window owns it: the main menu's entry carries the check mark while it is shown,
// hiding gives the focus back to the main window, and a hidden window comes back where it was.
#include "reader/mainwnd/tosser_window.h"

#include <gtest/gtest.h>

#include "core/dialogs/help_topic.h"
#include "core/mail/reader_state.h"
#include "core/settings/profile_settings.h"
#include "mailproc/status/tosser_status_dlg.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/testing.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;
using mailproc::CTosserStatusDlg;

class FocusPort final : public core::SubjectListPort
{
public:
    std::vector<int> SelectedRows() const override { return {}; }
    int CurrentRow() const override { return -1; }
    int HeaderNumberOfRow(int) const override { return -1; }
    void RefreshSelection() override {}
    void SelectRowAndShowMail(int) override {}
    void RedrawSideList() override {}
    void FocusMainWindow() override { ++focused; }
    void SetAreaCaption(const std::string&) override {}
    int focused = 0;
};

TEST(TosserWindow, MenuCheckFocusPlaceAndHelp)
{
    ASSERT_TRUE(ui::InitializeUi(ui::BackendKind::Headless));
    ui::testing::Reset();
    testsupport::TempDir dir;
    core::SetProfileFileName(dir / "vesk.ini");
    ui::Dialog owner(ui::DialogTemplate{102, "Main", "IDD_MAIN_WINDOW", {0, 0, 200, 100}, {}});
    owner.SetMenu({129, {{reader::TosserWindow::kTosserWindowCommand, "Tosser status window", 0, {}}}});
    ASSERT_TRUE(owner.Create());
    FocusPort port;
    core::SetSubjectListPort(&port);
    std::vector<int> topics;
    core::SetHelpTopicHook([&](int topic) { topics.push_back(topic); });

    reader::TosserWindow tosser;
    tosser.Create(&owner);
    ui::Dialog& window = *tosser.Window();
    const auto checked = [&] { return owner.MenuBar()->IsChecked(reader::TosserWindow::kTosserWindowCommand); };
    EXPECT_FALSE(checked());

    tosser.ToggleWindow();
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_TRUE(checked());
    EXPECT_EQ(port.focused, 0);
    const ui::Rect where = window.WindowRect().Offset(37, 23);
    window.MoveWindow(where);

    window.Click(CTosserStatusDlg::kHide);
    EXPECT_FALSE(window.IsWindowVisible());
    EXPECT_FALSE(checked());
    EXPECT_EQ(port.focused, 1);
    // Elsewhere while hidden (a restored place, a language change): shown again where it was hidden.
    window.MoveWindow(where.Offset(300, 200));
    tosser.ToggleWindow();
    EXPECT_EQ(window.WindowRect(), where);
    EXPECT_TRUE(checked());

    window.Click(CTosserStatusDlg::kHelp);
    EXPECT_EQ(topics, std::vector<int>{CTosserStatusDlg::kHelpTopic});

    core::SetHelpTopicHook({});
    core::SetSubjectListPort(nullptr);
    window.DestroyWindow();
    owner.DestroyWindow();
    ui::testing::Reset();
}

}  // namespace
