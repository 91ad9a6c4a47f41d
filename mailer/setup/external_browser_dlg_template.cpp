// The browser start's template: data only.
#include "mailer/setup/external_browser_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CExternalBrowserDlg::Template()
{
    using namespace platform::ui;
    using D = CExternalBrowserDlg;
    static const DialogTemplate t{
        256,
        "Start external internet browser",
        D::kDialogKey,
        {0, 0, 360, 200},
        {
            {Kind::ListBox, D::kResources, {6, 6, 348, 100}, "", style::VScroll | style::HScroll},
            {Kind::Static, D::kProgramLabel, {6, 114, 60, 8}, "Program:"},
            {Kind::Edit, D::kProgram, {70, 112, 232, 12}},
            {Kind::Button, D::kBrowse, {306, 111, 48, 14}, "Browse"},
            {Kind::Static, D::kStartLabel, {6, 132, 60, 8}, "Start:"},
            {Kind::Edit, D::kStart, {70, 130, 284, 12}, "", style::ReadOnly},
            {Kind::Static, D::kNotice, {70, 148, 120, 8}, ""},
            {Kind::Button, D::kSave, {6, 180, 56, 14}, "Save"},
            {Kind::Button, D::kExecute, {174, 180, 56, 14}, "Execute", style::Default},
            {Kind::Button, D::kCancel, {236, 180, 56, 14}, "Cancel"},
            {Kind::Button, D::kHelp, {298, 180, 56, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
