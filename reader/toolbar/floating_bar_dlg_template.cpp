// The floating toolbar's template: data only. The buttons are placed by the layout, not by the template.
#include "reader/toolbar/floating_bar_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CFloatingBarDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t = [] {
        DialogTemplate d{274,
                         "",
                         CFloatingBarDlg::kDialogKey,
                         {0, 0, 160, 56},
                         {},
                         dialog_style::NoCaption | dialog_style::ToolWindow | dialog_style::Resizable};
        for (const int id : {1560, 1561, 1562, 1570, 1563, 1038, 1564, 1565, 1566, 1567, 1569, 1568, 1629})
            d.controls.push_back({Kind::Button, id, {0, 0, 24, 16}, "", style::OwnerDraw | style::NoTabStop});
        return d;
    }();
    return t;
}

}  // namespace reader
