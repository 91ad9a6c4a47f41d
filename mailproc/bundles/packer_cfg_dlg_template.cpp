// The packer setup's template: data only.
#include "mailproc/bundles/packer_cfg_dlg.h"

namespace mailproc {

const platform::ui::DialogTemplate& CPackerCfgDlg::Template()
{
    using namespace platform::ui;
    using D = CPackerCfgDlg;
    static const DialogTemplate t{
        150,
        "Packer configuration",
        D::kDialogKey,
        {0, 0, 400, 218},
        {
            {Kind::ListBox, D::kList, {6, 6, 388, 100}, "", style::TabStops | style::VScroll | style::HScroll},
            {Kind::Static, D::kNameLabel, {6, 114, 62, 8}, "Name:"},
            {Kind::Edit, D::kName, {70, 112, 90, 12}},
            {Kind::Static, D::kPackLabel, {6, 130, 62, 8}, "Pack command:"},
            {Kind::Edit, D::kPackCommand, {70, 128, 324, 12}},
            {Kind::Static, D::kUnpackLabel, {6, 146, 62, 8}, "Unpack command:"},
            {Kind::Edit, D::kUnpackCommand, {70, 144, 324, 12}},
            {Kind::Static, D::kSignatureLabel, {6, 162, 62, 8}, "Signature:"},
            {Kind::Edit, D::kSignature0 + 0, {70, 160, 16, 12}},
            {Kind::Edit, D::kSignature0 + 1, {90, 160, 16, 12}},
            {Kind::Edit, D::kSignature0 + 2, {110, 160, 16, 12}},
            {Kind::Edit, D::kSignature0 + 3, {130, 160, 16, 12}},
            {Kind::Edit, D::kSignature0 + 4, {150, 160, 16, 12}},
            {Kind::Edit, D::kSignature0 + 5, {170, 160, 16, 12}},
            {Kind::Edit, D::kSignature0 + 6, {190, 160, 16, 12}},
            {Kind::Edit, D::kSignature0 + 7, {210, 160, 16, 12}},
            {Kind::Edit, D::kSignature0 + 8, {230, 160, 16, 12}},
            {Kind::Edit, D::kSignature0 + 9, {250, 160, 16, 12}},
            {Kind::Check, D::kEnableBuiltin, {6, 180, 200, 10}, "Enable Built-in packer"},
            {Kind::Button, D::kAdd, {6, 198, 50, 14}, "Add"},
            {Kind::Button, D::kSet, {62, 198, 50, 14}, "Set"},
            {Kind::Button, D::kDelete, {118, 198, 50, 14}, "Delete"},
            {Kind::Button, D::kDefault, {174, 198, 50, 14}, "Default"},
            {Kind::Button, D::kSave, {232, 198, 50, 14}, "Save", style::Default},
            {Kind::Button, D::kCancel, {288, 198, 50, 14}, "Cancel"},
            {Kind::Button, D::kHelp, {344, 198, 50, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailproc
