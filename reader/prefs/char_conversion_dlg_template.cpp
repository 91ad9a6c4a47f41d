// The character conversion dialog's template: data only.
#include "reader/prefs/char_conversion_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CCharConvDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{199,
                                  "Character conversion outgoing mails",
                                  "IDD_CHAR_CONVERSION",
                                  {0, 0, 300, 200},
                                  {
                                      {Kind::Static, kListLabel, {8, 6, 200, 8}, "Character and its replacement:"},
                                      {Kind::ListBox, kList, {8, 16, 200, 120}, "", style::VScroll | style::TabStops},
                                      {Kind::Static, kCharacterLabel, {8, 142, 80, 8}, "Character:"},
                                      {Kind::Edit, kCharacter, {90, 140, 30, 12}},
                                      {Kind::Static, kReplacementLabel, {8, 158, 80, 8}, "Replacement:"},
                                      {Kind::Edit, kReplacement, {90, 156, 118, 12}},
                                      {Kind::Check, kDefaultOn, {8, 176, 200, 10}, "default is character conversion "},
                                      {Kind::Button, kAdd, {216, 140, 76, 14}, "Add"},
                                      {Kind::Button, kDelete, {216, 16, 76, 14}, "Delete"},
                                      {Kind::Button, kSave, {216, 34, 76, 14}, "Save", style::Default},
                                      {Kind::Button, kCancel, {216, 52, 76, 14}, "Cancel"},
                                      {Kind::Button, kHelp, {216, 70, 76, 14}, "Help"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader
