// The magic names dialog's template: data only.
#include "mailer/freq/setup/magic_cfg_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CMagicCfgDlg::Template()
{
    using namespace platform::ui;
    using D = CMagicCfgDlg;
    static const DialogTemplate t{
        240,
        "Magics configuration",
        D::kDialogKey,
        {0, 0, 360, 214},
        {
            {Kind::ListBox, D::kList, {6, 6, 348, 104}, "", style::TabStops | style::VScroll | style::HScroll},
            {Kind::GroupBox, D::kNewEntryFrame, {6, 114, 348, 62}, "New entry:"},
            {Kind::Static, D::kNameLabel, {12, 128, 60, 8}, "Magic:"},
            {Kind::Edit, D::kName, {76, 126, 120, 12}},
            {Kind::Static, D::kPathLabel, {12, 144, 60, 8}, "Filepath:"},
            {Kind::Edit, D::kPath, {76, 142, 250, 12}},
            {Kind::Button, D::kBrowse, {330, 142, 18, 12}, "..."},
            {Kind::Static, D::kPasswordLabel, {12, 160, 60, 8}, "Password:"},
            {Kind::Edit, D::kPassword, {76, 158, 120, 12}},
            {Kind::Button, D::kAdd, {6, 184, 48, 14}, "Add"},
            {Kind::Button, D::kSet, {58, 184, 48, 14}, "Set"},
            {Kind::Button, D::kDelete, {110, 184, 48, 14}, "Delete"},
            {Kind::Button, D::kExport, {162, 184, 48, 14}, "Export"},
            {Kind::Button, D::kHelp, {214, 184, 44, 14}, "Help"},
            {Kind::Button, D::kCancel, {262, 184, 44, 14}, "Cancel"},
            {Kind::Button, D::kSave, {310, 184, 44, 14}, "Save", style::Default},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
