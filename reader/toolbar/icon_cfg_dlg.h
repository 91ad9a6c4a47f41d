#pragma once
// CIconCfgDlg: "Floating icon configuration", the floating toolbar's button order. Names move between the
// available and the used list (EMPTY may be used any number of times); Up and Down move a used name; Default
// empties the order. The bar follows every change at once; Save writes "iconord.cfg", Cancel reads it back.

#include <functional>

#include "core/config/config_list.h"
#include "platform/ui/dialog.h"

namespace reader {

class CIconCfgDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kDefault = 4,
        kDown = 1017,
        kUsed = 1035,
        kAdd = 1046,
        kRemove = 1047,
        kUp = 1150,
        kAvailable = 1196,
        kUsedLabel = 1242,
        kAvailableLabel = 1243,
    };
    static constexpr const char* kDialogKey = "IDD_CFG_ICONS";

    // order: the bar's list, changed in place; changed: lays the bar out again.
    CIconCfgDlg(core::CConfigList& order, std::function<void()> changed, platform::ui::Dialog* parent = nullptr);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void FillUsed(int select);
    void FillAvailable();
    void Changed(int select);
    void OnAdd();
    void OnRemove();
    void OnMove(int step);
    void OnDefault();

    core::CConfigList& m_order;
    std::function<void()> m_changed;
};

}  // namespace reader
