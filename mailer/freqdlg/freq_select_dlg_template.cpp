// The file request selection's template: data only.
#include "mailer/freqdlg/freq_select_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CFreqSelectDlg::Template()
{
    using namespace platform::ui;
    using D = CFreqSelectDlg;
    static const DialogTemplate t{
        172,
        "Please select:",
        D::kDialogKey,
        {0, 0, 260, 170},
        {
            {Kind::Static, D::kAddressesLabel, {6, 6, 248, 8}, "Address:"},
            {Kind::ListBox, D::kAddresses, {6, 16, 248, 40}, "", style::VScroll},
            {Kind::Static, D::kFilesLabel, {6, 60, 248, 8}, "Files to request:"},
            {Kind::ListBox, D::kFiles, {6, 70, 248, 74}, "", style::VScroll | style::MultiSelect},
            {Kind::Button, D::kOk, {86, 150, 52, 14}, "OK", style::Default},
            {Kind::Button, D::kCancel, {144, 150, 52, 14}, "Cancel"},
            {Kind::Button, D::kHelp, {202, 150, 52, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
