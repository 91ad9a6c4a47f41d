// The splitter between two panes and the page control, on the dialog's state alone.
#include <gtest/gtest.h>

#include "platform/ui/dialog.h"
#include "platform/ui/splitter.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/testing.h"

namespace ui = platform::ui;

namespace {

enum : int { kAbove = 100, kBar = 101, kBelow = 102, kPages = 110, kFirst = 111, kSecond = 112, kBoth = 113 };

ui::DialogTemplate PanesTemplate()
{
    using namespace ui;
    return DialogTemplate{302,
                          "Panes",
                          "IDD_SPLIT_SAMPLE",
                          {0, 0, 200, 200},
                          {
                              {Kind::ListView, kAbove, {4, 4, 192, 60}},
                              {Kind::Splitter, kBar, {4, 66, 192, 3}},
                              {Kind::RichText, kBelow, {4, 71, 192, 120}},
                          }};
}

// The bar and the pane below lie where the pane above ends, the gaps between the three as the template has them.
void ExpectStacked(const ui::Dialog& d, const ui::Rect& above0, const ui::Rect& bar0, const ui::Rect& below0)
{
    const ui::Rect above = d.ControlRect(kAbove);
    const ui::Rect bar = d.ControlRect(kBar);
    const ui::Rect below = d.ControlRect(kBelow);
    EXPECT_EQ(above.top, above0.top);
    EXPECT_EQ(bar.top - above.bottom, bar0.top - above0.bottom);
    EXPECT_EQ(bar.Height(), bar0.Height());
    EXPECT_EQ(below.top - bar.bottom, below0.top - bar0.bottom);
    EXPECT_EQ(above.left, above0.left);
    EXPECT_EQ(below.left, below0.left);
}

}  // namespace

TEST(Splitter, SettingThePositionMovesTheBoundaryWithinBothMinimums)
{
    ui::testing::Reset();
    ui::Dialog d(PanesTemplate());
    const ui::Rect above0 = d.ControlRect(kAbove);
    const ui::Rect bar0 = d.ControlRect(kBar);
    const ui::Rect below0 = d.ControlRect(kBelow);
    ui::Splitter split(d, kBar);
    EXPECT_EQ(split.Position(), above0.Height());
    split.SetMinimum(30);
    const int room =
        below0.bottom - above0.top - bar0.Height() - (bar0.top - above0.bottom) - (below0.top - bar0.bottom);
    const struct
    {
        int asked;
        int height;
    } cases[] = {
        {above0.Height() + 25, above0.Height() + 25},
        {above0.Height() - 10, above0.Height() - 10},
        {0, 30},
        {-50, 30},
        {room - 29, room - 30},
        {100000, room - 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        split.SetPosition(c.asked);
        EXPECT_EQ(split.Position(), c.height);
        EXPECT_EQ(d.ControlRect(kAbove).Height(), c.height);
        EXPECT_EQ(d.ControlRect(kBelow).bottom, below0.bottom);
        ExpectStacked(d, above0, bar0, below0);
    }
    // A larger minimum pushes the bar back at once.
    split.SetMinimum(room / 2 - 5);
    EXPECT_EQ(d.ControlRect(kBelow).Height(), room / 2 - 5);
    EXPECT_EQ(split.Minimum(), room / 2 - 5);
    ExpectStacked(d, above0, bar0, below0);
}

TEST(Splitter, ThePanesFollowTheWindowAndTheLowerOneKeepsItsMinimum)
{
    ui::testing::Reset();
    ui::Dialog d(PanesTemplate());
    ASSERT_TRUE(d.Create());
    const ui::Rect client = d.ClientRect();
    const ui::Rect above0 = d.ControlRect(kAbove);
    const ui::Rect bar0 = d.ControlRect(kBar);
    const ui::Rect below0 = d.ControlRect(kBelow);
    ui::Splitter split(d, kBar);
    split.SetMinimum(20);

    // Larger: the pane above keeps its height, the one below takes the new room, all three the new width.
    d.Resize(client.Width() + 40, client.Height() + 30);
    EXPECT_EQ(split.Position(), above0.Height());
    EXPECT_EQ(d.ControlRect(kBelow).bottom, below0.bottom + 30);
    for (const int id : {kAbove, kBar, kBelow})
        EXPECT_EQ(d.ControlRect(id).right, (id == kAbove ? above0 : id == kBar ? bar0 : below0).right + 40);
    ExpectStacked(d, above0, bar0, below0);

    // Smaller than the pane below needs: the pane above gives up its height.
    d.Resize(client.Width(), client.Height() - below0.Height());
    EXPECT_EQ(d.ControlRect(kBelow).Height(), 20);
    EXPECT_EQ(d.ControlRect(kBelow).bottom, below0.bottom - below0.Height());
    EXPECT_EQ(split.Position(), above0.Height() - 20);
    ExpectStacked(d, above0, bar0, below0);
    d.DestroyWindow();
}

TEST(TabControl, EachPageShowsItsOwnControlsAndAChoiceNotifies)
{
    using namespace ui;
    ui::testing::Reset();
    Dialog d(DialogTemplate{303,
                            "Pages",
                            "IDD_TABS_SAMPLE",
                            {0, 0, 200, 100},
                            {
                                {Kind::Tabs, kPages, {4, 4, 192, 80}, "*.TXT|*.ZVMF"},
                                {Kind::Check, kFirst, {10, 24, 80, 10}, "First"},
                                {Kind::Check, kSecond, {10, 24, 80, 10}, "Second"},
                                {Kind::Check, kBoth, {10, 40, 80, 10}, "Both"},
                            }});
    TabControl tabs(d, kPages);
    ASSERT_EQ(tabs.Count(), 2);
    EXPECT_EQ(d.ReadControl(kPages, [](const ControlState& c) { return c.rows[1].cells.at(0); }), "*.ZVMF");
    tabs.SetPage(0, {kFirst, kBoth});
    tabs.SetPage(1, {kSecond, kBoth});
    tabs.SetPage(2, {kFirst});  // no such page
    std::vector<int> chosen;
    d.On(kPages, Notify::SelChange, [&] { chosen.push_back(tabs.CurSel()); });
    auto shown = [&] { return std::vector<bool>{d.IsVisible(kFirst), d.IsVisible(kSecond), d.IsVisible(kBoth)}; };
    EXPECT_EQ(tabs.CurSel(), 0);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true}));

    d.SelectItem(kPages, 1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true}));
    tabs.SetCurSel(0);  // as the program shows a page: no notification
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true}));
    tabs.SetCurSel(5);
    EXPECT_EQ(tabs.CurSel(), 0);
    d.Enable(kPages, false);
    d.SelectItem(kPages, 1);  // a disabled page control takes no choice
    EXPECT_EQ(tabs.CurSel(), 0);
    EXPECT_EQ(chosen, std::vector<int>{1});
}
