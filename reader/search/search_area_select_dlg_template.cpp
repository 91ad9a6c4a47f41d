// The search area selection's template: data only.
#include "reader/search/search_area_select_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CSearchAreaSelectDlg::Template()
{
    using namespace platform::ui;
    using D = CSearchAreaSelectDlg;
    static const DialogTemplate t{
        242,
        "Select destination area:",
        D::kDialogKey,
        {0, 0, 300, 190},
        {
            {Kind::ListBox, D::kList, {6, 6, 288, 156}, "", style::TabStops | style::VScroll | style::HScroll},
            {Kind::Button, D::kUse, {178, 170, 56, 14}, "Use", style::Default},
            {Kind::Button, D::kCancel, {238, 170, 56, 14}, "Cancel"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader
