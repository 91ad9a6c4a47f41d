// The external request tool dialog's template: data only.
#include "mailer/freq/setup/ext_freq_cfg_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CExtFreqCfgDlg::Template()
{
    using namespace platform::ui;
    using D = CExtFreqCfgDlg;
    static const DialogTemplate t{237,
                                  "Configure external FileRequest Tool",
                                  D::kDialogKey,
                                  {0, 0, 240, 76},
                                  {
                                      {Kind::Static, D::kCommandLabel, {8, 8, 224, 8}, "Command Line (without Path)"},
                                      {Kind::Edit, D::kCommand, {8, 18, 224, 12}},
                                      {Kind::Check, D::kSixteenBit, {8, 36, 224, 10}, "This is a 16-bit program"},
                                      {Kind::Button, D::kCancel, {132, 54, 48, 14}, "Cancel"},
                                      {Kind::Button, D::kSave, {184, 54, 48, 14}, "Save", style::Default},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
