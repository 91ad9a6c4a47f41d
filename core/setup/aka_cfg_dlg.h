#pragma once
// The additional AKAs: own addresses not tied to a boss, saved comma-separated as `Akas`.

#include "core/config/config_list.h"
#include "platform/ui/dialog.h"

namespace core {

class CAkaCfgDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kList = 1035,
        kAdd = 1046,
        kDelete = 1047,
        kAddress = 1193,
        kListLabel = 2401,
        kAddressLabel = 2402,
    };
    static constexpr int kHelpContext = 54;

    CAkaCfgDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ShowList();
    void OnAdd();
    void OnDelete();

    CConfigList m_akas;
};

}  // namespace core
