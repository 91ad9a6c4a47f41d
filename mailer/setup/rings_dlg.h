#pragma once
// CRingsDlg: "Number of rings to accept a incoming call", per line (first modem, second modem, ISDN) the rings
// before answering and the seconds after which a ring counts as a new call: keys "Modem1", "Modem2" and "ISDN"
// of profile section Incoming, "rings,seconds" (default "3,10").

#include "platform/ui/dialog.h"

namespace mailer {

class CRingsDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kModem2Seconds = 1081,
        kIsdnRings = 1082,
        kIsdnSeconds = 1083,
        kModem1Rings = 1400,
        kModem2Rings = 1401,
        kModem1Seconds = 1402,
        kRingsLabel = 1700,
        kSecondsLabel,
        kModem1Label,
        kModem2Label,
        kIsdnLabel,
    };
    static constexpr const char* kDialogKey = "IDD_CFG_RINGNUMBER";
    static constexpr int kHelpContext = 70;

    CRingsDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
};

}  // namespace mailer
