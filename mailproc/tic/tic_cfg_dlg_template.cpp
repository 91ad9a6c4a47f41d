// The file echo setup's template: data only.
#include "mailproc/tic/tic_cfg_dlg.h"

namespace mailproc {

const platform::ui::DialogTemplate& CTicCfgDlg::Template()
{
    using namespace platform::ui;
    using D = CTicCfgDlg;
    static const DialogTemplate t{
        249,
        "TIC echo configuration",
        D::kDialogKey,
        {0, 0, 380, 214},
        {
            {Kind::ListBox, D::kList, {6, 6, 368, 108}, "", style::TabStops | style::VScroll | style::HScroll},
            {Kind::Static, D::kEchoLabel, {6, 124, 56, 8}, "Echo:"},
            {Kind::Edit, D::kEcho, {64, 122, 116, 12}},
            {Kind::Static, D::kUplinkLabel, {188, 124, 56, 8}, "Uplink:"},
            {Kind::ComboBox, D::kUplink, {246, 122, 128, 80}, "", style::DropList | style::VScroll},
            {Kind::Static, D::kDescriptionLabel, {6, 140, 56, 8}, "Description:"},
            {Kind::Edit, D::kDescription, {64, 138, 310, 12}},
            {Kind::Static, D::kPathLabel, {6, 156, 56, 8}, "Path:"},
            {Kind::Edit, D::kPath, {64, 154, 290, 12}},
            {Kind::Button, D::kBrowse, {358, 154, 16, 12}, "..."},
            {Kind::Check, D::kKeep, {64, 172, 310, 10}, "Don't delete incoming file from inbound"},
            {Kind::Button, D::kAdd, {6, 194, 56, 14}, "Add"},
            {Kind::Button, D::kSet, {66, 194, 56, 14}, "Set"},
            {Kind::Button, D::kDelete, {126, 194, 56, 14}, "Delete"},
            {Kind::Button, D::kSave, {258, 194, 56, 14}, "Save", style::Default},
            {Kind::Button, D::kCancel, {318, 194, 56, 14}, "Cancel"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailproc
