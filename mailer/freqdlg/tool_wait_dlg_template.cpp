// The wait for the external request tool's template: data only.
#include "mailer/freqdlg/tool_wait_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CToolWaitDlg::Template()
{
    using namespace platform::ui;
    using D = CToolWaitDlg;
    static const DialogTemplate t{
        0,
        "External program",
        D::kDialogKey,
        {0, 0, 220, 56},
        {
            {Kind::Static, D::kText, {8, 10, 204, 16}, "Waiting for the external request tool..."},
            {Kind::Button, D::kCancel, {84, 34, 52, 14}, "Cancel", style::Default},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
