#include "reader/areaorder/area_dialog_registration.h"

#include "platform/ui/box_style.h"
#include "reader/areaorder/area_order.h"
#include "reader/areaorder/area_order_dlg.h"
#include "reader/areaorder/choose_mark_dlg.h"
#include "reader/prefs/preference_dialogs.h"

namespace reader {

void RegisterAreaOrderDialogs()
{
    PreferenceDialogs().Register(kChooseScope, [](const core::DialogCall&) { return ChooseScope(); });
}

std::optional<std::vector<std::string>> OrderAreasByHand()
{
    ManualAreaOrderList().RemoveAll();
    CAreaOrderDlg dialog;
    if (dialog.DoModal() != platform::ui::kIdOk)
        return std::nullopt;
    return ManualAreaOrderList().Items();
}

}  // namespace reader
