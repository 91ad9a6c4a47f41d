// The typed control handles on a dialog's state: lists, combos, edits, list views, ranges, animation.
#include <gtest/gtest.h>

#include "platform/ui/animation.h"
#include "platform/ui/application.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/range_controls.h"
#include "platform/ui/testing.h"

namespace ui = platform::ui;

namespace {

enum : int {
    kList = 1,
    kMulti = 2,
    kSorted = 3,
    kCombo = 4,
    kDropList = 5,
    kEdit = 6,
    kMultiEdit = 7,
    kView = 8,
    kProgress = 9,
    kTrack = 10,
    kAnim = 11
};

ui::Dialog MakeDialog()
{
    using namespace ui;
    return Dialog(DialogTemplate{1,
                                 "Controls",
                                 "IDD_CONTROLS",
                                 {0, 0, 300, 200},
                                 {
                                     {Kind::ListBox, kList, {0, 0, 50, 50}},
                                     {Kind::ListBox, kMulti, {0, 0, 50, 50}, "", style::MultiSelect},
                                     {Kind::ListBox, kSorted, {0, 0, 50, 50}, "", style::Sort},
                                     {Kind::ComboBox, kCombo, {0, 0, 50, 50}, "", style::DropDown},
                                     {Kind::ComboBox, kDropList, {0, 0, 50, 50}, "", style::DropList},
                                     {Kind::Edit, kEdit, {0, 0, 50, 12}},
                                     {Kind::Edit, kMultiEdit, {0, 0, 50, 40}, "", style::MultiLine},
                                     {Kind::ListView, kView, {0, 0, 100, 50}},
                                     {Kind::Progress, kProgress, {0, 0, 100, 8}},
                                     {Kind::TrackBar, kTrack, {0, 0, 100, 8}},
                                     {Kind::Animation, kAnim, {0, 0, 20, 20}},
                                 }});
}

class ControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
    }
};

}  // namespace

TEST_F(ControlsTest, ListBoxKeepsSelectionInStepWithInsertsAndDeletes)
{
    auto d = MakeDialog();
    ui::ListBox list(d, kList);
    list.AddString("a");
    list.AddString("b");
    list.AddString("c");
    list.SetCurSel(1);
    list.InsertString(0, "z");
    EXPECT_EQ(list.CurSel(), 2);
    EXPECT_EQ(d.Text(kList), "b");
    list.DeleteString(2);
    EXPECT_EQ(list.CurSel(), -1);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.FindStringExact("c"), 2);
    EXPECT_EQ(list.FindPrefix("z"), 0);
    EXPECT_EQ(list.Text(9), "");
    list.SetItemData(1, 77);
    EXPECT_EQ(list.ItemData(1), 77);
}

TEST_F(ControlsTest, MultiSelectAndSortedLists)
{
    auto d = MakeDialog();
    ui::ListBox multi(d, kMulti);
    for (const char* s : {"one", "two", "three"})
        multi.AddString(s);
    multi.SetSel(0, true);
    multi.SetSel(2, true);
    EXPECT_EQ(multi.SelectedItems(), (std::vector<int>{0, 2}));
    multi.SetSel(-1, false);
    EXPECT_EQ(multi.SelCount(), 0);
    ui::ListBox sorted(d, kSorted);
    for (const char* s : {"pear", "apple", "fig"})
        sorted.AddString(s);
    EXPECT_EQ(sorted.Text(0), "apple");
    EXPECT_EQ(sorted.Text(2), "pear");
}

TEST_F(ControlsTest, ComboBoxesAndTheUserSelecting)
{
    auto d = MakeDialog();
    ui::ComboBox drop(d, kDropList);
    drop.AddString("COM1");
    drop.AddString("COM2");
    int changes = 0;
    d.On(kDropList, ui::Notify::SelChange, [&] { ++changes; });
    d.SelectItem(kDropList, 1);
    EXPECT_EQ(drop.CurSel(), 1);
    EXPECT_EQ(d.Text(kDropList), "COM2");
    EXPECT_EQ(changes, 1);
    ui::ComboBox combo(d, kCombo);
    combo.AddString("English");
    combo.AddString("German");
    d.SetText(kCombo, "German");
    EXPECT_EQ(combo.CurSel(), 1);
    d.SetText(kCombo, "Klingon");
    EXPECT_EQ(combo.CurSel(), -1);
    EXPECT_EQ(d.Text(kCombo), "Klingon");
    EXPECT_EQ(combo.SelectString("Eng"), 0);
}

TEST_F(ControlsTest, EditSelectionReplaceAndLimit)
{
    auto d = MakeDialog();
    ui::Edit edit(d, kEdit);
    edit.LimitText(10);
    d.SetText(kEdit, "hello world, long");
    EXPECT_EQ(d.Text(kEdit), "hello worl");
    edit.SetSel(0, 5);
    edit.ReplaceSel("HELLO!!");
    EXPECT_EQ(d.Text(kEdit), "HELLO worl");  // the limit cuts what is inserted
    int a = 0, b = 0;
    edit.GetSel(a, b);
    EXPECT_EQ(a, 5);  // caret behind the five characters that fitted
    EXPECT_TRUE(edit.Modified());
    edit.SetReadOnly(true);
    d.TypeText(kEdit, "typed");
    EXPECT_EQ(d.Text(kEdit), "HELLO worl");
}

TEST_F(ControlsTest, MultiLineEditLines)
{
    auto d = MakeDialog();
    ui::Edit edit(d, kMultiEdit);
    d.SetText(kMultiEdit, "first\r\nsecond\r\nthird");
    EXPECT_EQ(edit.LineCount(), 3);
    EXPECT_EQ(edit.Line(1), "second");
    EXPECT_EQ(edit.LineIndex(2), 15);
    EXPECT_EQ(edit.LineFromChar(16), 2);
    EXPECT_EQ(edit.LineIndex(3), -1);
}

TEST_F(ControlsTest, ListViewColumnsRowsAndSelection)
{
    auto d = MakeDialog();
    ui::ListView view(d, kView);
    view.InsertColumn(0, "Area", 130);
    view.InsertColumn(1, "From", 140);
    view.InsertColumn(2, "Index", -1);
    const int row = view.InsertItem(-1, "NETMAIL");
    view.SetItemText(row, 2, "0");
    view.InsertItem(0, "LOCAL");
    EXPECT_EQ(view.ItemText(1, 0), "NETMAIL");
    EXPECT_EQ(view.ItemText(1, 2), "0");
    EXPECT_EQ(view.ItemText(1, 1), "");
    EXPECT_EQ(view.ColumnWidth(2), -1);
    view.SetSelected(0, true);
    view.SetSelected(1, true);
    EXPECT_EQ(view.SelectedRows(), (std::vector<int>{0, 1}));
    EXPECT_EQ(view.NextSelected(0), 1);
    view.DeleteItem(0);
    EXPECT_EQ(view.NextSelected(), 0);
}

TEST_F(ControlsTest, RangesClampAndAnimationsPlay)
{
    auto d = MakeDialog();
    ui::ProgressBar bar(d, kProgress);
    bar.SetRange(1, 40);
    bar.SetPos(55);
    EXPECT_EQ(bar.Pos(), 40);
    ui::TrackBar track(d, kTrack);
    int scrolls = 0;
    d.On(kTrack, ui::Notify::Scroll, [&] { ++scrolls; });
    track.Drag(30);
    EXPECT_EQ(track.Pos(), 30);
    EXPECT_EQ(scrolls, 1);
    ui::Animation anim(d, kAnim);
    EXPECT_FALSE(anim.Stop());  // nothing opened
    anim.Open({510, 511, 512});
    anim.Play(0, -1, 2);
    EXPECT_TRUE(d.IsVisible(kAnim));
    int steps = 0;
    while (anim.Step())
        ++steps;
    EXPECT_EQ(steps, 5);  // 0 -> 2, again from 0 -> 2
    EXPECT_TRUE(anim.Seek(1));
    EXPECT_EQ(anim.CurrentFrame(), 1);
    EXPECT_TRUE(anim.Stop());
    EXPECT_FALSE(d.IsVisible(kAnim));
}
