// The dialling time-outs' template: data only.
#include "mailer/setup/dial_timeouts_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CDialTimeoutsDlg::Template()
{
    using namespace platform::ui;
    using D = CDialTimeoutsDlg;
    static const DialogTemplate t{176,
                                  "Modem dialing timeouts",
                                  D::kDialogKey,
                                  {0, 0, 250, 106},
                                  {
                                      {Kind::Static, D::kTriesLabel, {6, 8, 170, 8}, "Number of tries per system:"},
                                      {Kind::Edit, D::kTries, {184, 6, 60, 12}},
                                      {Kind::Static, D::kWaitLabel, {6, 26, 170, 8}, "Seconds to wait between tries:"},
                                      {Kind::Edit, D::kWait, {184, 24, 60, 12}},
                                      {Kind::Static, D::kLoopsLabel, {6, 44, 170, 8}, "Passes over the call list:"},
                                      {Kind::Edit, D::kLoops, {184, 42, 60, 12}},
                                      {Kind::Button, D::kDialBreak, {6, 64, 238, 14}, "Emergency dial-break"},
                                      {Kind::Button, D::kSave, {64, 86, 56, 14}, "Save", style::Default},
                                      {Kind::Button, D::kCancel, {126, 86, 56, 14}, "Cancel"},
                                      {Kind::Button, D::kHelp, {188, 86, 56, 14}, "Help"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
