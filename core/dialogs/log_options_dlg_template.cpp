// The log options' template: data only.
#include "core/dialogs/log_options_dlg.h"

namespace core {

const platform::ui::DialogTemplate& CLogOptionsDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{192,
                                  "Logfile Options:",
                                  "IDD_CFG_LOGFILES",
                                  {0, 0, 250, 136},
                                  {
                                      {Kind::Static, 0, {130, 6, 50, 8}, "Max. KB"},
                                      {Kind::Static, 0, {186, 6, 50, 8}, "Keep KB"},
                                      {Kind::Check, 1220, {8, 18, 118, 10}, "Log MAILER output"},
                                      {Kind::Edit, 1378, {130, 17, 50, 12}, ""},
                                      {Kind::Edit, 1379, {186, 17, 50, 12}, ""},
                                      {Kind::Check, 1221, {8, 36, 118, 10}, "Log TOSSER output"},
                                      {Kind::Edit, 1380, {130, 35, 50, 12}, ""},
                                      {Kind::Edit, 1381, {186, 35, 50, 12}, ""},
                                      {Kind::Check, 1222, {8, 54, 118, 10}, "Log PURGER output"},
                                      {Kind::Edit, 1382, {130, 53, 50, 12}, ""},
                                      {Kind::Edit, 1383, {186, 53, 50, 12}, ""},
                                      {Kind::Check, 1223, {8, 72, 118, 10}, "Log EVENTS output"},
                                      {Kind::Edit, 1384, {130, 71, 50, 12}, ""},
                                      {Kind::Edit, 1385, {186, 71, 50, 12}, ""},
                                      {Kind::Check, 1224, {8, 90, 118, 10}, "Log NODELIST output"},
                                      {Kind::Edit, 1388, {130, 89, 50, 12}, ""},
                                      {Kind::Edit, 1389, {186, 89, 50, 12}, ""},
                                      {Kind::Button, kSave, {8, 114, 70, 14}, "Save", style::Default},
                                      {Kind::Button, kCancel, {90, 114, 70, 14}, "Cancel"},
                                      {Kind::Button, kHelp, {172, 114, 70, 14}, "Help"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace core
