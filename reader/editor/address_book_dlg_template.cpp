// The address book's template: data only.
#include "reader/editor/address_book_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CAddressBookDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{
        165,
        "Address Book",
        "IDD_ADRBOOK",
        {0, 0, 420, 262},
        {
            {Kind::Static, kListLabel, {8, 6, 320, 8}, "Entries:"},
            {Kind::ListBox, kList, {8, 16, 320, 124}, "", style::VScroll | style::HScroll | style::TabStops},
            {Kind::GroupBox, kFrame, {8, 144, 320, 112}, "Entry"},
            {Kind::Static, kNameLabel, {16, 158, 56, 8}, "Name:"},
            {Kind::Edit, kName, {74, 156, 246, 12}},
            {Kind::Static, kFidoLabel, {16, 174, 56, 8}, "Fido:"},
            {Kind::Edit, kFido, {74, 172, 110, 12}},
            {Kind::Static, kNicknameLabel, {190, 174, 52, 8}, "Nickname:"},
            {Kind::Edit, kNickname, {244, 172, 76, 12}},
            {Kind::Static, kCommentLabel, {16, 190, 56, 8}, "Comment:"},
            {Kind::Edit, kComment, {74, 188, 246, 12}},
            {Kind::Static,
             kOptionsHint,
             {16, 206, 304, 44},
             "Configuration for special receivers: [SUBJECT]= or [S]=, [TEXT]= or [T]=, [HEADER]= or [H]=, "
             "[FOOTER]= or [F]=, each followed by a text in double quotes."},
            {Kind::Button, kUse, {336, 16, 76, 14}, "Use/Exit", style::Default},
            {Kind::Button, kAdd, {336, 36, 76, 14}, "Add"},
            {Kind::Button, kSet, {336, 54, 76, 14}, "Set"},
            {Kind::Button, kDelete, {336, 72, 76, 14}, "Delete"},
            {Kind::Button, kReceiveLists, {336, 96, 76, 14}, "Receivelists"},
            {Kind::Button, kGate, {336, 114, 76, 14}, "Internet Gate"},
            {Kind::Button, kCancel, {336, 220, 76, 14}, "Cancel"},
            {Kind::Button, kHelp, {336, 238, 76, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop | dialog_style::Resizable};
    return t;
}

}  // namespace reader
