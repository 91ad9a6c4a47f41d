// The installed-modem choice's template: data only.
#include "mailer/setup/modem_select_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CModemSelectDlg::Template()
{
    using namespace platform::ui;
    using D = CModemSelectDlg;
    static const DialogTemplate t{
        276,
        "Modem Selection",
        D::kDialogKey,
        {0, 0, 240, 132},
        {
            {Kind::Static, D::kModemsLabel, {6, 6, 228, 8}, "Modems installed on this system:"},
            {Kind::ListBox, D::kModems, {6, 16, 228, 90}, "", style::TabStops | style::VScroll},
            {Kind::Button, D::kUse, {116, 112, 56, 14}, "Use", style::Default},
            {Kind::Button, D::kCancel, {178, 112, 56, 14}, "Cancel"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
