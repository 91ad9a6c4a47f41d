// The private nodes' template: data only.
#include "mailproc/nodelist/dialogs/private_nodes_dlg.h"

namespace mailproc {

const platform::ui::DialogTemplate& CPrivateNodesDlg::Template()
{
    using namespace platform::ui;
    using D = CPrivateNodesDlg;
    static const DialogTemplate t{
        208,
        "Additional private nodes",
        D::kDialogKey,
        {0, 0, 340, 206},
        {
            {Kind::ListBox, D::kList, {6, 6, 328, 100}, "", style::TabStops | style::VScroll | style::HScroll},
            {Kind::Static, D::kNameLabel, {6, 114, 72, 8}, "Name:"},
            {Kind::Edit, D::kName, {80, 112, 110, 12}},
            {Kind::Static, D::kAddressLabel, {196, 114, 50, 8}, "Address:"},
            {Kind::Edit, D::kAddress, {248, 112, 86, 12}},
            {Kind::Static, D::kPhoneLabel, {6, 130, 72, 8}, "Telephone number:"},
            {Kind::Edit, D::kPhone, {80, 128, 110, 12}},
            {Kind::Static, D::kDescriptionLabel, {6, 146, 72, 8}, "Description:"},
            {Kind::Edit, D::kDescription, {80, 144, 254, 12}},
            {Kind::Button, D::kAdd, {6, 164, 52, 14}, "Add"},
            {Kind::Button, D::kSet, {62, 164, 52, 14}, "Set"},
            {Kind::Button, D::kDelete, {118, 164, 52, 14}, "Delete"},
            {Kind::Button, D::kSave, {6, 186, 52, 14}, "Save"},
            {Kind::Button, D::kOk, {170, 186, 52, 14}, "OK", style::Default},
            {Kind::Button, D::kCancel, {226, 186, 52, 14}, "Cancel"},
            {Kind::Button, D::kHelp, {282, 186, 52, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailproc
