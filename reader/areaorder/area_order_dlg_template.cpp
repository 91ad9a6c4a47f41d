// The manual area order dialog's template: data only.
#include "reader/areaorder/area_order_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CAreaOrderDlg::Template()
{
    using namespace platform::ui;
    using D = CAreaOrderDlg;
    static const DialogTemplate t{
        195,
        "Manual area order",
        D::kDialogKey,
        {0, 0, 240, 196},
        {
            {Kind::Edit, D::kText, {6, 6, 228, 162}, "", style::MultiLine | style::WantReturn | style::VScroll},
            {Kind::Button, D::kOrder, {6, 176, 66, 14}, "Order", style::Default},
            {Kind::Button, D::kCancel, {87, 176, 66, 14}, "Cancel"},
            {Kind::Button, D::kHelp, {168, 176, 66, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader
