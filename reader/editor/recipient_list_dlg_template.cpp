// The recipient lists dialog's template: data only.
#include "reader/editor/recipient_list_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CRecipientListDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{
        215,
        "Recipient address lists",
        "IDD_RECIPIENT_LIST",
        {0, 0, 436, 236},
        {
            {Kind::Static, kGroupsLabel, {8, 6, 120, 8}, "Groups:"},
            {Kind::ListBox, kGroups, {8, 16, 120, 150}, "", style::VScroll | style::HScroll},
            {Kind::Static, kMembersLabel, {136, 6, 292, 8}, "Members:"},
            {Kind::ListBox, kMembers, {136, 16, 292, 150}, "", style::VScroll | style::HScroll | style::TabStops},
            {Kind::Static, kGroupNameLabel, {8, 172, 120, 8}, "Groupname:"},
            {Kind::Edit, kGroupName, {8, 182, 120, 12}},
            {Kind::Button, kAddGroup, {8, 198, 120, 14}, "Add new group"},
            {Kind::Button, kDeleteGroup, {8, 216, 120, 14}, "Delete group"},
            {Kind::Static, kNameLabel, {136, 172, 40, 8}, "Name:"},
            {Kind::Edit, kName, {178, 170, 166, 12}},
            {Kind::Static, kFidoLabel, {136, 188, 40, 8}, "Fido:"},
            {Kind::Edit, kFido, {178, 186, 166, 12}},
            {Kind::Button, kAddMember, {136, 204, 104, 14}, "Add member"},
            {Kind::Button, kDeleteMember, {244, 204, 100, 14}, "Delete member"},
            {Kind::Button, kImport, {350, 170, 78, 14}, "Import"},
            {Kind::Button, kSave, {350, 188, 78, 14}, "Save", style::Default},
            {Kind::Button, kCancel, {350, 204, 78, 14}, "Cancel"},
            {Kind::Button, kHelp, {350, 220, 78, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop | dialog_style::Resizable};
    return t;
}

}  // namespace reader
