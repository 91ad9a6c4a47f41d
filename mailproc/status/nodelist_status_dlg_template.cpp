// The nodelist window's template: data only.
#include "mailproc/status/nodelist_status_dlg.h"

namespace mailproc {

const platform::ui::DialogTemplate& CNodelistStatusDlg::Template()
{
    using namespace platform::ui;
    using D = CNodelistStatusDlg;
    static const DialogTemplate t{
        175,
        "Nodelist compile:",
        D::kDialogKey,
        {0, 0, 320, 190},
        {
            {Kind::ListBox, D::kLogList, {6, 6, 308, 156}, "", style::VScroll | style::HScroll | style::NoTabStop},
            {Kind::Button, D::kStart, {6, 170, 56, 14}, "Start", style::Default},
            {Kind::Button, D::kCheck, {68, 170, 56, 14}, "Check"},
            {Kind::Button, D::kClear, {130, 170, 56, 14}, "Clear"},
            {Kind::Button, D::kHide, {196, 170, 56, 14}, "Hide"},
            {Kind::Button, D::kHelp, {258, 170, 56, 14}, "Help"},
        },
        dialog_style::Resizable | dialog_style::MinimizeBox};
    return t;
}

}  // namespace mailproc
