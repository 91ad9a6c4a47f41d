// The rings dialog's template: data only.
#include "mailer/setup/rings_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CRingsDlg::Template()
{
    using namespace platform::ui;
    using D = CRingsDlg;
    static const DialogTemplate t{227,
                                  "Number of rings to accept a incoming call",
                                  D::kDialogKey,
                                  {0, 0, 260, 104},
                                  {
                                      {Kind::Static, D::kRingsLabel, {96, 6, 60, 8}, "Rings"},
                                      {Kind::Static, D::kSecondsLabel, {164, 6, 90, 8}, "New call after (sec.)"},
                                      {Kind::Static, D::kModem1Label, {6, 20, 86, 8}, "1st Modem:"},
                                      {Kind::Edit, D::kModem1Rings, {96, 18, 60, 12}},
                                      {Kind::Edit, D::kModem1Seconds, {164, 18, 60, 12}},
                                      {Kind::Static, D::kModem2Label, {6, 38, 86, 8}, "2nd Modem:"},
                                      {Kind::Edit, D::kModem2Rings, {96, 36, 60, 12}},
                                      {Kind::Edit, D::kModem2Seconds, {164, 36, 60, 12}},
                                      {Kind::Static, D::kIsdnLabel, {6, 56, 86, 8}, "ISDN:"},
                                      {Kind::Edit, D::kIsdnRings, {96, 54, 60, 12}},
                                      {Kind::Edit, D::kIsdnSeconds, {164, 54, 60, 12}},
                                      {Kind::Button, D::kSave, {74, 84, 56, 14}, "Save", style::Default},
                                      {Kind::Button, D::kCancel, {136, 84, 56, 14}, "Cancel"},
                                      {Kind::Button, D::kHelp, {198, 84, 56, 14}, "Help"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
