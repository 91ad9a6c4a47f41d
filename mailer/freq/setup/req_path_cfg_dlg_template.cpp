// The request paths dialog's template: data only.
#include "mailer/freq/setup/req_path_cfg_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CReqPathCfgDlg::Template()
{
    using namespace platform::ui;
    using D = CReqPathCfgDlg;
    static const DialogTemplate t{
        241,
        "Request pathes",
        D::kDialogKey,
        {0, 0, 360, 198},
        {
            {Kind::ListBox, D::kList, {6, 6, 348, 104}, "", style::TabStops | style::VScroll | style::HScroll},
            {Kind::GroupBox, D::kNewEntryFrame, {6, 114, 348, 46}, "New entry:"},
            {Kind::Static, D::kDirectoryLabel, {12, 128, 60, 8}, "Directroy:"},
            {Kind::Edit, D::kDirectory, {76, 126, 250, 12}},
            {Kind::Button, D::kBrowse, {330, 126, 18, 12}, "..."},
            {Kind::Static, D::kPasswordLabel, {12, 144, 60, 8}, "Password:"},
            {Kind::Edit, D::kPassword, {76, 142, 120, 12}},
            {Kind::Button, D::kAdd, {6, 168, 44, 14}, "Add"},
            {Kind::Button, D::kSet, {54, 168, 44, 14}, "Set"},
            {Kind::Button, D::kDelete, {102, 168, 44, 14}, "Delete"},
            {Kind::Button, D::kImport, {150, 168, 62, 14}, "Import Pathes"},
            {Kind::Button, D::kHelp, {216, 168, 44, 14}, "Help"},
            {Kind::Button, D::kCancel, {264, 168, 44, 14}, "Cancel"},
            {Kind::Button, D::kSave, {312, 168, 42, 14}, "Save", style::Default},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
