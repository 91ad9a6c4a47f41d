#pragma once
// Picking one of the configured bosses (the event setup fills in the system an event calls).

#include <string>

#include "platform/ui/dialog.h"

namespace core {

class CSelectBossDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kOk = 1,
        kCancel = 2,
        kList = 1002,
        kListLabel = 1242,
    };

    CSelectBossDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
};

// The row chosen in the last run of the dialog ("address TAB system name"); emptied when it opens and empty
// after Cancel.
std::string SelectedBossRow();

}  // namespace core
