// List boxes whose owner keeps the items: the list holds only their number and selection, and the window
// draws only the rows in view, however many there are.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/painter.h"
#include "platform/ui/testing.h"
#include "tests/support/png_size.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace ui = platform::ui;

namespace {

enum : int { kList = 100 };
constexpr int kRows = 100000;

ui::DialogTemplate ListTemplate()
{
    using namespace ui;
    return DialogTemplate{301,
                          "Rows",
                          "IDD_ROWS",
                          {0, 0, 200, 120},
                          {
                              {Kind::ListBox,
                               kList,
                               {4, 4, 192, 112},
                               "",
                               style::OwnerDraw | style::NoData | style::MultiSelect | style::VScroll},
                          }};
}

using VirtualList = testsupport::QtScreenTest;

}  // namespace

TEST_F(VirtualList, AHundredThousandRowsDrawOnlyThoseInView)
{
    testsupport::TempDir dir;
    ui::Dialog d(ListTemplate());
    std::atomic<int> drawn{0};
    int first_drawn = -1;
    d.SetDrawItem(kList, [&](ui::Painter& p, const ui::DrawItemInfo& item) {
        if (first_drawn < 0)
            first_drawn = item.index;
        ++drawn;
        p.FillRect(item.rect, item.selected ? 0x0000FF : 0x004000);
        p.SetTextColor(0xFFFFFF);
        p.Text(item.rect.left + 2, item.rect.top, "row " + std::to_string(item.index));
    });
    ui::testing::ExpectDialog("IDD_ROWS", [&](ui::Dialog& dlg) {
        ui::ListBox list(dlg, kList);
        list.SetItemHeight(14);
        list.SetBackground(0x004000);
        list.SetCount(kRows);
        EXPECT_EQ(list.Count(), kRows);
        EXPECT_EQ(list.CurSel(), -1);
        list.SetSel(kRows - 2, true);
        list.SetSel(kRows - 1, true);
        list.SetCurSel(kRows - 1);
        list.SetTopIndex(kRows - 5);
        drawn = 0;
        first_drawn = -1;
        EXPECT_TRUE(dlg.SaveImage(dir / "rows.png"));
        EXPECT_GT(drawn.load(), 0);
        EXPECT_LT(drawn.load(), 100);  // the rows in view, not a hundred thousand
        EXPECT_GE(first_drawn, kRows - 20);
        EXPECT_EQ(list.SelectedItems(), (std::vector<int>{kRows - 2, kRows - 1}));
        list.SetCount(3);  // a new count empties the selection
        EXPECT_EQ(list.SelCount(), 0);
        EXPECT_EQ(list.TopIndex(), 0);
        dlg.EndDialog(ui::kIdOk);
    });
    EXPECT_EQ(d.DoModal(), ui::kIdOk);
    int width = 0, height = 0;
    EXPECT_TRUE(testsupport::PngSize(dir / "rows.png", width, height));
}
