// The ISDN setup's template: data only.
#include "mailer/setup/isdn_cfg_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CIsdnCfgDlg::Template()
{
    using namespace platform::ui;
    using D = CIsdnCfgDlg;
    static const DialogTemplate t{
        211,
        "ISDN Configurations",
        D::kDialogKey,
        {0, 0, 300, 206},
        {
            {Kind::ListBox, D::kStrings, {6, 6, 288, 80}, "", style::VScroll},
            {Kind::Static, D::kStringLabel, {6, 94, 288, 8}, "String (Case Sensitive)"},
            {Kind::Edit, D::kString, {6, 104, 160, 12}},
            {Kind::Button, D::kAdd, {176, 103, 56, 14}, "Add"},
            {Kind::Button, D::kDelete, {238, 103, 56, 14}, "Delete"},
            {Kind::Check, D::kDetection, {6, 126, 288, 10}, "Enable ISDN Line Detection"},
            {Kind::Check, D::kSecondModem, {6, 140, 288, 10}, "Use 2nd Modem Config instead of CAPI2.0"},
            {Kind::Static, D::kMsnLabel, {6, 162, 40, 8}, "MSN:"},
            {Kind::Edit, D::kMsn, {50, 160, 160, 12}},
            {Kind::Button, D::kSave, {114, 186, 56, 14}, "Save", style::Default},
            {Kind::Button, D::kCancel, {176, 186, 56, 14}, "Cancel"},
            {Kind::Button, D::kHelp, {238, 186, 56, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
