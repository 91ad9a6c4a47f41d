// The list of mails presented again: its template, data only.
#include "reader/mailops/delayed_mail_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CDelayedMailDlg::Template()
{
    using namespace platform::ui;
    using D = CDelayedMailDlg;
    static const DialogTemplate t{
        145,
        "Info presenting again",
        D::kDialogKey,
        {0, 0, 400, 200},
        {
            {Kind::Static, D::kListLabel, {6, 6, 300, 8}, "The following mail will be presented again:"},
            {Kind::ListView, D::kList, {6, 16, 388, 156}, "", style::FullRowSelect | style::SingleSel},
            {Kind::Button, D::kImportNow, {6, 180, 70, 14}, "Import now"},
            {Kind::Button, D::kDelete, {80, 180, 70, 14}, "Delete import"},
            {Kind::Button, D::kHelp, {270, 180, 60, 14}, "Help"},
            {Kind::Button, D::kExit, {334, 180, 60, 14}, "Exit", style::Default},
            {Kind::SizeGrip, 0, {390, 190, 10, 10}},
        },
        dialog_style::Resizable | dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader
