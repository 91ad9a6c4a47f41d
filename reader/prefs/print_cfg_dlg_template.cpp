// The print configuration dialog's template: data only.
#include "reader/prefs/print_cfg_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CPrintCfgDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{
        222,
        "Print Configuration",
        "IDD_CFG_PRINT",
        {0, 0, 300, 100},
        {
            {Kind::Static, kCommandLabel, {8, 8, 284, 8}, "Command to execute (If empty lpr will be called)"},
            {Kind::Edit, kCommand, {8, 20, 284, 12}},
            {Kind::Check, kBackground, {8, 40, 140, 10}, "execute hidden"},
            {Kind::Check, kAlwaysAnsi, {152, 40, 140, 10}, "Always print in ANSI"},
            {Kind::Button, kDefault, {8, 80, 66, 14}, "Default"},
            {Kind::Button, kSave, {78, 80, 66, 14}, "Save", style::Default},
            {Kind::Button, kCancel, {152, 80, 66, 14}, "Cancel"},
            {Kind::Button, kHelp, {226, 80, 66, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader
