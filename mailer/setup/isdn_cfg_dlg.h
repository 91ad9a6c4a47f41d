#pragma once
// CIsdnCfgDlg: "ISDN Configurations", the identification strings of "isdn.cfg" by which outgoing calls find
// ISDN systems in the nodelist (INT2 switches that on; INT1 calls them with the second modem's settings), and
// the MSN of "isdnacc.cfg" on which incoming ISDN calls are accepted.

#include "core/config/config_list.h"
#include "platform/ui/dialog.h"

namespace mailer {

class CIsdnCfgDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kString = 1000,
        kStrings = 1002,
        kAdd = 1003,
        kDelete = 1004,
        kDetection = 1312,
        kSecondModem = 1313,
        kMsn = 1500,
        kStringLabel = 1700,
        kMsnLabel,
    };
    static constexpr const char* kDialogKey = "IDD_CFG_ISDN";
    static constexpr int kHelpContext = 59;

    CIsdnCfgDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void Load();
    void FillList();
    void OnAdd();
    void OnDelete();

    core::CConfigList m_strings;
};

}  // namespace mailer
