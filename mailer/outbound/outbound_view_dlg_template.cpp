// The outbound systems view's template: data only.
#include "mailer/outbound/outbound_view_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& COutboundViewDlg::Template()
{
    using namespace platform::ui;
    using D = COutboundViewDlg;
    static const DialogTemplate t{
        205,
        "View outbound systems",
        D::kDialogKey,
        {0, 0, 400, 190},
        {
            {Kind::Static, D::kSystemsLabel, {6, 6, 388, 8}, "Systems with waiting outbound:"},
            {Kind::ListBox, D::kSystems, {6, 16, 388, 110}, "", style::TabStops | style::VScroll | style::HScroll},
            {Kind::GroupBox, D::kEditGroup, {6, 130, 388, 32}, "Edit outbound"},
            {Kind::Button, D::kFileAttach, {12, 142, 88, 14}, "File attach"},
            {Kind::Button, D::kMessages, {108, 142, 88, 14}, "Messages"},
            {Kind::Button, D::kFileRequests, {204, 142, 88, 14}, "File requests"},
            {Kind::Button, D::kTicFiles, {300, 142, 88, 14}, "TIC files"},
            {Kind::Button, D::kDeleteOutbound, {6, 170, 110, 14}, "Delete this outbound"},
            {Kind::Button, D::kHelp, {284, 170, 52, 14}, "Help"},
            {Kind::Button, D::kExit, {342, 170, 52, 14}, "Exit", style::Default},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
