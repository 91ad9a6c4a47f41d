// The splitter bar with the Qt backend offscreen: a drag of the mouse, queued as the window system delivers it,
// moves the boundary between the panes, and no further than the pane below allows.
#include <gtest/gtest.h>

#include "platform/ui/dialog.h"
#include "platform/ui/splitter.h"
#include "tests/support/qt_input.h"
#include "tests/support/qt_screen.h"

namespace ui = platform::ui;

namespace {

enum : int { kAbove = 100, kBar = 101, kBelow = 102 };

using SplitterQtTest = testsupport::QtScreenTest;

}  // namespace

TEST_F(SplitterQtTest, DraggingTheBarMovesTheBoundary)
{
    using namespace ui;
    Dialog d(DialogTemplate{304,
                            "Panes",
                            "IDD_SPLIT_QT",
                            {0, 0, 200, 200},
                            {
                                {Kind::ListView, kAbove, {4, 4, 192, 60}},
                                {Kind::Splitter, kBar, {4, 66, 192, 3}},
                                {Kind::RichText, kBelow, {4, 71, 192, 120}},
                            }});
    ASSERT_TRUE(d.Create());
    d.ShowWindow(true);
    Splitter split(d, kBar);
    split.SetMinimum(25);
    const int start = split.Position();
    const Rect below0 = d.ControlRect(kBelow);

    ASSERT_TRUE(testsupport::QueueDrag(d, kBar, 0, 37));
    testsupport::DeliverQueuedInput();
    EXPECT_EQ(split.Position(), start + 37);
    EXPECT_EQ(d.ControlRect(kBelow).top, below0.top + 37);
    EXPECT_EQ(d.ControlRect(kBelow).bottom, below0.bottom);

    ASSERT_TRUE(testsupport::QueueDrag(d, kBar, 0, -20));
    testsupport::DeliverQueuedInput();
    EXPECT_EQ(split.Position(), start + 17);

    // Far down: the pane below keeps its minimum.
    ASSERT_TRUE(testsupport::QueueDrag(d, kBar, 0, 2000));
    testsupport::DeliverQueuedInput();
    EXPECT_EQ(d.ControlRect(kBelow).Height(), 25);
    d.DestroyWindow();
}
