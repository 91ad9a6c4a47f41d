#pragma once
// CDialBreakDlg: "Emergency dial-break", the settings of "dialbrk.cfg": the most dials allowed within a window
// of seconds, the delay for each further call, and the switch (INT1); "Reset Counter" clears the recorded dials
// and a latched break.

#include "platform/ui/dialog.h"

namespace mailer {

class CDialBreakDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kEnable = 1337,
        kMaxDials = 1364,
        kWindow = 1365,
        kDelay = 1366,
        kReset = 1367,
        kMaxDialsLabel = 1700,
        kPerLabel,
        kSecondsLabel,
        kDelayLabel,
        kDelaySecondsLabel,
    };
    static constexpr const char* kDialogKey = "IDD_DIALBREAK";
    static constexpr int kHelpContext = 61;
    static constexpr int kResetNoticeMs = 400;

    explicit CDialBreakDlg(platform::ui::Dialog* parent = nullptr);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
};

}  // namespace mailer
