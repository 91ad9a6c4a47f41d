#pragma once
// CRemoteCfgDlg: "Remote monitor configuration", the switch of "remote.cfg" (INT1) that turns the remote
// monitor link on; Save starts or stops the link at once.

#include "platform/ui/dialog.h"

namespace mailer {

inline constexpr const char* kRemoteSettingsFile = "remote.cfg";

class CRemoteCfgDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kEnable = 1441,
    };
    static constexpr const char* kDialogKey = "IDD_CFG_REMOTE";
    static constexpr int kHelpContext = 74;

    CRemoteCfgDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
};

}  // namespace mailer
