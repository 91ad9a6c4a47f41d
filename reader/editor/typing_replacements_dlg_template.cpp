// The typing replacements dialog's template: data only.
#include "reader/editor/typing_replacements_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CTypingReplacementsDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{
        220,
        "Typing replacements:",
        "IDD_TEXT_REPLACEMENT",
        {0, 0, 330, 236},
        {
            {Kind::Static, kListLabel, {8, 6, 240, 8}, "List of strings to substitute while typing:"},
            {Kind::ListBox, kList, {8, 16, 240, 100}, "", style::VScroll | style::HScroll | style::TabStops},
            {Kind::GroupBox, kEntryFrame, {8, 120, 240, 110}, "Entry"},
            {Kind::Static, kShortLabel, {16, 134, 70, 8}, "String:"},
            {Kind::Edit, kShort, {88, 132, 152, 12}},
            {Kind::Static, kLongLabel, {16, 150, 70, 8}, "Replacement: "},
            {Kind::Edit, kLong, {16, 160, 224, 62}, "", style::MultiLine | style::WantReturn | style::VScroll},
            {Kind::Button, kAdd, {256, 132, 66, 14}, "Add"},
            {Kind::Button, kSet, {256, 150, 66, 14}, "Set"},
            {Kind::Button, kDelete, {256, 16, 66, 14}, "Delete"},
            {Kind::Button, kSave, {256, 176, 66, 14}, "Save", style::Default},
            {Kind::Button, kCancel, {256, 194, 66, 14}, "Cancel"},
            {Kind::Button, kHelp, {256, 212, 66, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader
