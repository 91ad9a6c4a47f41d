#pragma once
// CDialTimeoutsDlg: "Modem dialing timeouts", the dialling loop's tries per entry, the seconds between tries
// and the passes over the list (section Timeouts); it opens the emergency dial-break.

#include "platform/ui/dialog.h"

namespace mailer {

class CDialTimeoutsDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kDialBreak = 4,
        kHelp = 9,
        kTries = 1360,
        kWait = 1361,
        kLoops = 1362,
        kTriesLabel = 1700,
        kWaitLabel,
        kLoopsLabel,
    };
    static constexpr const char* kDialogKey = "IDD_TIMEOUTS";
    static constexpr int kHelpContext = 11;

    CDialTimeoutsDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
};

}  // namespace mailer
