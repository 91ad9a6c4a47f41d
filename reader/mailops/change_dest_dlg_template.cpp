// The destination change's template: data only.
#include "reader/mailops/change_dest_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CChangeDestDlg::Template()
{
    using namespace platform::ui;
    using D = CChangeDestDlg;
    static const DialogTemplate t{177,
                                  "Change destination",
                                  D::kDialogKey,
                                  {0, 0, 260, 96},
                                  {
                                      {Kind::Static, D::kSystemLabel, {6, 8, 50, 8}, "System:"},
                                      {Kind::Edit, D::kSystem, {58, 6, 196, 12}},
                                      {Kind::Static, D::kPhoneLabel, {6, 26, 50, 8}, "Phone:"},
                                      {Kind::Edit, D::kPhone, {58, 24, 196, 12}},
                                      {Kind::Static, D::kPasswordLabel, {6, 44, 50, 8}, "Password:"},
                                      {Kind::Edit, D::kPassword, {58, 42, 80, 12}, "", style::Password},
                                      {Kind::Edit, D::kPasswordShown, {58, 42, 80, 12}, "", style::Hidden},
                                      {Kind::Check, D::kReveal, {144, 43, 110, 10}, "Show password"},
                                      {Kind::Button, D::kOk, {6, 76, 60, 14}, "OK", style::Default},
                                      {Kind::Button, D::kCancel, {70, 76, 60, 14}, "Cancel"},
                                      {Kind::Button, D::kOtherLines, {174, 76, 80, 14}, "Other lines"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader
