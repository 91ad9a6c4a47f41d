// The file-list viewer's template: data only.
#include "mailer/freqdlg/file_list_view_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CFilelistRequestDlg::Template()
{
    using namespace platform::ui;
    using D = CFilelistRequestDlg;
    static const DialogTemplate t{
        184,
        "Select files to request",
        D::kDialogKey,
        {0, 0, 420, 282},
        {
            {Kind::Edit, D::kViewer, {6, 6, 392, 190}, "", style::MultiLine | style::ReadOnly | style::HScroll},
            {Kind::TrackBar, D::kScrollBar, {400, 6, 14, 190}, "", style::Vertical},
            {Kind::Button, D::kGotoLine, {6, 202, 60, 14}, "Goto Line"},
            {Kind::Edit, D::kLineNumber, {70, 203, 50, 12}, ""},
            {Kind::Button, D::kTop, {130, 202, 44, 14}, "Top"},
            {Kind::Button, D::kPageUpButton, {178, 202, 44, 14}, "PgUp"},
            {Kind::Button, D::kPageDownButton, {226, 202, 44, 14}, "PgDown"},
            {Kind::Button, D::kBottom, {274, 202, 44, 14}, "Bottom"},
            {Kind::Radio, D::kAnsi, {330, 204, 40, 10}, "ANSI", style::Group},
            {Kind::Radio, D::kOem, {372, 204, 40, 10}, "OEM"},
            {Kind::Edit, D::kSearch, {6, 223, 150, 12}, ""},
            {Kind::Button, D::kFindInsensitive, {160, 222, 120, 14}, "Find case Insensitive"},
            {Kind::Button, D::kFindSensitive, {284, 222, 120, 14}, "Find case Sensitive"},
            {Kind::Edit, D::kNames, {6, 243, 318, 12}, ""},
            {Kind::Button, D::kAdd, {330, 242, 74, 14}, "Add"},
            {Kind::Button, D::kOk, {240, 262, 52, 14}, "OK", style::Default},
            {Kind::Button, D::kCancel, {296, 262, 52, 14}, "Cancel"},
            {Kind::Button, D::kHelp, {352, 262, 52, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop | dialog_style::Resizable};
    return t;
}

}  // namespace mailer
