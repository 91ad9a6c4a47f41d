// The scope chooser's template: data only.
#include "reader/areaorder/choose_mark_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CChooseMarkDlg::Template()
{
    using namespace platform::ui;
    using D = CChooseMarkDlg;
    static const DialogTemplate t{
        258,
        "Execute for:",
        D::kDialogKey,
        {0, 0, 170, 92},
        {
            {Kind::Button, D::kSelected, {8, 8, 154, 14}, "Selected mails (red mark)", style::Default},
            {Kind::Button, D::kMarked, {8, 26, 154, 14}, "Marked mails (inverted mark)"},
            {Kind::Button, D::kSelectedAndMarked, {8, 44, 154, 14}, "Selected and Marked mails"},
            {Kind::Button, D::kCancel, {52, 70, 66, 14}, "Cancel"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader
