#pragma once
// CResultFormatDlg: the format of the extended search's result rows and its tab stops ("resudisp.cfg"), with
// a warning that blinks a few times when the dialog opens.

#include "platform/ui/dialog.h"

namespace reader {

class CResultFormatDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kFormatLabel = 1000,
        kFormat = 1001,
        kTabsLabel = 1002,
        kTabs = 1003,
        kLegend = 1004,
        kWarning = 1005,
        kDefault = 1006,
        kApply = 1007,
    };
    static constexpr const char* kDialogKey = "IDD_RESULT_FORMAT";
    static constexpr int kHelpTopic = 67;
    static constexpr int kBlinkTimer = 1;
    static constexpr int kBlinkMs = 400;
    static constexpr int kBlinks = 6;
    static constexpr int kMaxFormat = 999;

    CResultFormatDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    // The catalog message of a failed check; true when it passed.
    bool Passes(const std::string& key, const std::string& character);
    void OnDefault();
    void OnApply();
    void OnBlink();

    int m_blinks = 0;
};

}  // namespace reader
