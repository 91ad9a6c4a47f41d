// The find dialog's template: data only.
#include "platform/ui/box_style.h"
#include "platform/ui/find_dialog.h"

namespace platform::ui {

const DialogTemplate& FindDialog::Template()
{
    static const DialogTemplate t{1540,
                                  "Find",
                                  kDialogKey,
                                  {0, 0, 250, 62},
                                  {
                                      {Kind::Static, kWhatLabel, {4, 8, 48, 8}, "Fi&nd what:"},
                                      {Kind::Edit, kWhat, {54, 6, 128, 12}},
                                      {Kind::Check, kWholeWord, {4, 26, 100, 12}, "Match &whole word only"},
                                      {Kind::Check, kMatchCase, {4, 42, 100, 12}, "Match &case"},
                                      {Kind::GroupBox, kDirection, {104, 26, 80, 28}, "Direction"},
                                      {Kind::Radio, kUp, {107, 38, 36, 12}, "&Up", style::Group},
                                      {Kind::Radio, kDown, {145, 38, 36, 12}, "&Down"},
                                      {Kind::Button, kIdOk, {188, 5, 58, 14}, "&Find Next", style::Default},
                                      {Kind::Button, kIdCancel, {188, 23, 58, 14}, "Cancel"},
                                  },
                                  dialog_style::ToolWindow};
    return t;
}

}  // namespace platform::ui
