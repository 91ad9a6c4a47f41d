// The hand-made area order: the tags taken from the typed text, and what Order and Cancel leave in the list.
#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/box_style.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/testing.h"
#include "reader/areaorder/area_dialog_registration.h"
#include "reader/areaorder/area_order.h"
#include "reader/areaorder/area_order_dlg.h"

namespace {

namespace ui = platform::ui;
using D = reader::CAreaOrderDlg;

TEST(AreaOrderText, LinesAreCutAtCrAndTabAndEmptyOnesDropped)
{
    using Tags = std::vector<std::string>;
    const struct
    {
        const char* text;
        Tags want;
    } cases[] = {
        {"ECHO.A\r\n\r\nECHO.B\tthe comment", {"ECHO.A", "ECHO.B"}},
        {"", {}},
        {"\r\n\n\t only a comment\r\n", {}},
        {"ONE\nTWO\rjunk\nTHREE", {"ONE", "TWO", "THREE"}},  // LF alone ends a line; a CR cuts it
        {" SPACED.TAG \r\n", {" SPACED.TAG "}},              // blanks are the user's and stay
        {"ECHO.A\r\nECHO.A", {"ECHO.A", "ECHO.A"}},          // as typed: twice is twice
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(reader::ParseAreaOrder(c.text), c.want);
    }
}

class AreaOrderDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
    }
    void TearDown() override
    {
        EXPECT_TRUE(ui::testing::Failures().empty()) << ui::testing::Failures().front();
        EXPECT_EQ(ui::testing::PendingDialogScripts(), 0u);
        ui::testing::Reset();
        reader::ManualAreaOrderList().RemoveAll();
    }
};

TEST_F(AreaOrderDialog, OrderFillsTheEmptiedListAndCancelLeavesIt)
{
    reader::ManualAreaOrderList().Assign({"OLD.TAG"});
    ui::testing::ExpectDialog(D::kDialogKey, [](ui::Dialog& d) {
        EXPECT_EQ(ui::Edit(d, D::kText).Limit(), D::kMaxText);
        EXPECT_EQ(d.Caption(), "Manual area order");
        d.TypeText(D::kText, "ECHO.A\r\n\r\nECHO.B\tcomment\r\n");
        d.Click(D::kOrder);
    });
    EXPECT_EQ(reader::OrderAreasByHand(), (std::vector<std::string>{"ECHO.A", "ECHO.B"}));
    EXPECT_EQ(reader::ManualAreaOrderList().Items(), (std::vector<std::string>{"ECHO.A", "ECHO.B"}));

    // An empty text gives an empty order: the caller sends nothing.
    ui::testing::ExpectDialog(D::kDialogKey, [](ui::Dialog& d) { d.Click(D::kOrder); });
    EXPECT_EQ(reader::OrderAreasByHand(), std::vector<std::string>{});

    // Cancel keeps what the caller left in the list.
    reader::ManualAreaOrderList().Assign({"KEPT"});
    D dialog;
    ui::testing::ExpectDialog(D::kDialogKey, [](ui::Dialog& d) {
        d.TypeText(D::kText, "NOT.TAKEN");
        d.Click(D::kCancel);
    });
    EXPECT_EQ(dialog.DoModal(), ui::kIdCancel);
    EXPECT_EQ(reader::ManualAreaOrderList().Items(), std::vector<std::string>{"KEPT"});
}

}  // namespace
