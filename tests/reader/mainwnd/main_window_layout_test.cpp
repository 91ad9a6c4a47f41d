// The main window's layout on its own: the toolbar column hidden and shown again, the split by `Scale`, and the
// caption row that the status line is given.
#include "reader/mainwnd/main_window_layout.h"

#include <gtest/gtest.h>

#include "core/settings/settings_loaders.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "reader/mainwnd/reader_layout.h"
#include "reader/mainwnd/shown_mail.h"
#include "reader/mainwnd/status_line.h"
#include "reader/mainwnd/subject_list.h"
#include "tests/core/msgbase/base_fixture.h"

namespace {

namespace ui = platform::ui;
namespace ctl = reader::ctl;

class MainWindowLayoutTest : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        ui::InitializeUi(ui::BackendKind::Headless);
        m_window.Resize(800, 600);
    }

    ui::Dialog m_window{reader::CMainReaderDlg::Template()};
    reader::SubjectList m_subjects{m_window};
    reader::ShownMail m_mail{m_window};
    reader::StatusLine m_status{m_window};
    reader::MainWindowLayout m_layout{m_window, m_subjects, m_mail, m_status};
};

TEST_F(MainWindowLayoutTest, TheToolbarColumnAndTheSplitMoveTheControls)
{
    ASSERT_TRUE(m_layout.CreateReaderFonts());
    m_layout.LoadScale(40);
    m_layout.LayoutWindow(true);
    const ui::Rect subjects = m_window.ControlRect(ctl::kSubjectList);
    EXPECT_EQ(subjects.left, reader::kToolbarWidth + reader::kSideListWidth);
    EXPECT_TRUE(m_window.IsVisible(ctl::kExit));
    // The caption row is the status line's.
    m_status.SetCaption("NETMAIL (Private Mails)");
    m_status.Show("Simple search: not available in this build");
    EXPECT_EQ(m_window.ControlRect(ctl::kStatusText).right, m_window.ControlRect(ctl::kMailCounter).left - 4);

    m_layout.ToggleToolbar();
    EXPECT_FALSE(m_layout.ToolbarShown());
    EXPECT_FALSE(m_window.IsVisible(ctl::kExit));
    EXPECT_FALSE(m_window.IsVisible(ctl::kMailerJob));
    EXPECT_EQ(m_window.ControlRect(ctl::kSubjectList).left, 2 + reader::kSideListWidth);
    EXPECT_EQ(m_window.ControlRect(ctl::kSubjectList).right, subjects.right);
    m_layout.ToggleToolbar();
    EXPECT_EQ(m_window.ControlRect(ctl::kSubjectList), subjects);
    EXPECT_TRUE(m_window.IsVisible(ctl::kExit));

    m_layout.SetScale(100);
    EXPECT_EQ(m_layout.Scale(), 100);
    EXPECT_EQ(m_window.ControlRect(ctl::kSubjectList).bottom, reader::kListTop + 600 - 1 - 26);
    m_layout.SetScale(10);
    EXPECT_EQ(m_window.ControlRect(ctl::kSubjectList).Height(), 0);
}

TEST_F(MainWindowLayoutTest, ItemHeightsAreTheLineDistancesOfTheRun)
{
    m_subjects.Attach();
    m_mail.Attach();
    core::ColorSettings colors = core::CurrentColorSettings();
    const core::ColorSettings saved = colors;
    colors.text_line_dist = 22;
    colors.subj_line_dist = 12;
    core::SetColorSettings(colors);
    ASSERT_TRUE(m_layout.CreateReaderFonts());  // the fonts do not decide the heights
    EXPECT_EQ(ui::ListBox(m_window, ctl::kTextList).ItemHeight(), 22);
    EXPECT_EQ(ui::ListBox(m_window, ctl::kSubjectList).ItemHeight(), 12);
    EXPECT_EQ(ui::ListBox(m_window, ctl::kSideList).ItemHeight(), 12);
    colors.text_line_dist = 30;
    core::SetColorSettings(colors);
    m_layout.ApplyLineDistances();  // what the colours dialog does while its slider moves
    EXPECT_EQ(ui::ListBox(m_window, ctl::kTextList).ItemHeight(), 30);
    core::SetColorSettings(saved);
}

}  // namespace
