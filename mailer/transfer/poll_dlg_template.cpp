// The poll dialog's template: data only.
#include "mailer/transfer/poll_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CPollDlg::Template()
{
    using namespace platform::ui;
    using D = CPollDlg;
    static const DialogTemplate t{289,
                                  "Poll a foreign system",
                                  D::kDialogKey,
                                  {0, 0, 220, 62},
                                  {
                                      {Kind::Static, D::kSystemLabel, {6, 6, 208, 8}, "Name or FidoNet address:"},
                                      {Kind::Edit, D::kSystem, {6, 18, 208, 12}},
                                      {Kind::Button, D::kOk, {98, 40, 56, 14}, "OK", style::Default},
                                      {Kind::Button, D::kCancel, {158, 40, 56, 14}, "Cancel"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
