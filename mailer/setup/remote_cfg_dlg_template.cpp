// The remote monitor setup's template: data only.
#include "mailer/setup/remote_cfg_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CRemoteCfgDlg::Template()
{
    using namespace platform::ui;
    using D = CRemoteCfgDlg;
    static const DialogTemplate t{245,
                                  "Remote monitor configuration",
                                  D::kDialogKey,
                                  {0, 0, 200, 50},
                                  {
                                      {Kind::Check, D::kEnable, {6, 8, 188, 10}, "Enable remote monitoring"},
                                      {Kind::Button, D::kSave, {14, 30, 56, 14}, "Save", style::Default},
                                      {Kind::Button, D::kCancel, {76, 30, 56, 14}, "Cancel"},
                                      {Kind::Button, D::kHelp, {138, 30, 56, 14}, "Help"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
