// The message editor's template: data only.
#include "reader/editor/message_editor_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CMessageEditorDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{
        159,
        "Write a new mail:",
        "IDD_WRITMAIL640",
        {0, 0, 470, 334},
        {
            {Kind::Static, kFromLabel, {6, 8, 56, 8}, "From:"},
            {Kind::ComboBox, kFrom, {64, 6, 150, 120}, "", style::DropDown | style::VScroll},
            {Kind::ComboBox, kOwnAddress, {220, 6, 96, 120}, "", style::DropList | style::VScroll},
            {Kind::Static, kAreaLabel, {322, 8, 36, 8}, "Area:"},
            {Kind::Edit, kArea, {360, 6, 104, 12}, "", style::ReadOnly | style::NoTabStop},
            {Kind::Static, kToLabel, {6, 24, 56, 8}, "To:"},
            {Kind::Edit, kTo, {64, 22, 150, 12}},
            {Kind::Static, kAddressLabel, {220, 24, 60, 8}, "FIDO-address:"},
            {Kind::Edit, kAddress, {282, 22, 96, 12}},
            {Kind::Button, kAddressBook, {384, 21, 80, 14}, "&Address Book"},
            {Kind::Static, kSubjectLabel, {6, 40, 56, 8}, "Subject:"},
            {Kind::Edit, kSubject, {64, 38, 400, 12}},
            {Kind::Check, kFileAttach, {6, 54, 110, 10}, "File attach"},
            {Kind::Check, kReceipt, {120, 54, 110, 10}, "Request receipt"},
            {Kind::Check, kSendDirect, {234, 54, 110, 10}, "Send direct"},
            {Kind::Check, kCharConversion, {348, 54, 116, 10}, "Char conversion"},
            {Kind::Check, kKillSent, {6, 66, 110, 10}, "Kill after send"},
            {Kind::Check, kPrivate, {120, 66, 110, 10}, "Private"},
            {Kind::Check, kNoScan, {234, 66, 110, 10}, "Do not scan "},
            {Kind::Edit, kHeaderLines, {6, 80, 458, 24}, "", style::MultiLine | style::WantReturn | style::VScroll},
            {Kind::Edit, kText, {6, 106, 458, 146}, "", style::MultiLine | style::WantReturn | style::VScroll},
            {Kind::Edit, kFooter, {6, 254, 458, 24}, "", style::MultiLine | style::WantReturn | style::VScroll},
            {Kind::ComboBox, kOrigin, {6, 280, 458, 120}, "", style::DropDown | style::VScroll},
            {Kind::Static, kSizeLabel, {6, 299, 96, 8}, "Size of dialog box:"},
            {Kind::TrackBar, kSizeBar, {104, 296, 100, 14}},
            {Kind::Button, kQuick0, {300, 296, 14, 14}, "&0"},
            {Kind::Button, kQuick1, {316, 296, 14, 14}, "&1"},
            {Kind::Button, kQuick1 + 1, {332, 296, 14, 14}, "&2"},
            {Kind::Button, kQuick1 + 2, {348, 296, 14, 14}, "&3"},
            {Kind::Button, kQuick4, {364, 296, 14, 14}, "&4"},
            {Kind::Button, kQuick4 + 1, {380, 296, 14, 14}, "&5"},
            {Kind::Button, kQuick4 + 2, {396, 296, 14, 14}, "&6"},
            {Kind::Button, kQuick4 + 3, {412, 296, 14, 14}, "&7"},
            {Kind::Button, kQuick4 + 4, {428, 296, 14, 14}, "&8"},
            {Kind::Button, kQuick4 + 5, {444, 296, 14, 14}, "&9"},
            {Kind::Button, kHelp, {6, 314, 64, 14}, "&Help"},
            {Kind::Button, kAddressInfo, {76, 314, 74, 14}, "&Address Info"},
            {Kind::Button, kAttachFile, {156, 314, 74, 14}, "Attach &File"},
            {Kind::Button, kImport, {236, 314, 74, 14}, "&Import"},
            {Kind::Button, kCancel, {320, 314, 70, 14}, "&Cancel"},
            {Kind::Button, kSave, {394, 314, 70, 14}, "&Save"},
            {Kind::Edit, kUuWork, {0, 0, 10, 10}, "", style::Hidden | style::MultiLine | style::NoTabStop},
        },
        dialog_style::Resizable | dialog_style::MinimizeBox};
    return t;
}

}  // namespace reader
