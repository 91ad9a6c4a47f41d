// The telephone number translation's template: data only.
#include "mailproc/nodelist/dialogs/tel_trans_dlg.h"

namespace mailproc {

const platform::ui::DialogTemplate& CTelTransDlg::Template()
{
    using namespace platform::ui;
    using D = CTelTransDlg;
    static const DialogTemplate t{202,
                                  "Global telephone number translation",
                                  D::kDialogKey,
                                  {0, 0, 260, 170},
                                  {
                                      {Kind::ListBox, D::kList, {6, 6, 248, 100}, "", style::TabStops | style::VScroll},
                                      {Kind::Static, D::kPrefixLabel, {6, 114, 96, 8}, "Number begins with:"},
                                      {Kind::Edit, D::kPrefix, {104, 112, 150, 12}},
                                      {Kind::Static, D::kReplacementLabel, {6, 130, 96, 8}, "Replace with:"},
                                      {Kind::Edit, D::kReplacement, {104, 128, 150, 12}},
                                      {Kind::Button, D::kAdd, {6, 150, 58, 14}, "Add"},
                                      {Kind::Button, D::kDelete, {68, 150, 58, 14}, "Delete"},
                                      {Kind::Button, D::kSave, {134, 150, 58, 14}, "Save", style::Default},
                                      {Kind::Button, D::kCancel, {196, 150, 58, 14}, "Cancel"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailproc
