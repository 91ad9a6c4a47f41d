// The node picker's template and layout table: data only.
#include "mailproc/nodelist/dialogs/nodelist_select_dlg.h"

namespace mailproc {

const platform::ui::DialogTemplate& CNodelistSelectDlg::Template()
{
    using namespace platform::ui;
    using D = CNodelistSelectDlg;
    static const DialogTemplate t{
        169,
        "Please select FIDO address:",
        D::kDialogKey,
        {0, 0, 380, 190},
        {
            {Kind::ListBox, D::kList, {6, 6, 368, 158}, "", style::TabStops | style::VScroll | style::HScroll},
            {Kind::Static, D::kHint, {6, 172, 236, 10}, "Hint: Press right mouse button to sort."},
            {Kind::Button, D::kOk, {256, 170, 56, 14}, "OK", style::Default},
            {Kind::Button, D::kCancel, {318, 170, 56, 14}, "Cancel"},
        },
        dialog_style::Resizable | dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailproc
