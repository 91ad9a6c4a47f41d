#pragma once
// "Print Configuration": the command that prints a mail ("%s" stands for the print file), whether it runs
// hidden, and whether an OEM mail is printed in ANSI.

#include "platform/ui/dialog.h"

namespace reader {

class CPrintCfgDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kDefault = 1043,
        kBackground = 1373,
        kCommand = 1374,
        kAlwaysAnsi = 1699,
        kCommandLabel = 1760,
    };
    static constexpr int kHelpContext = 62;

    CPrintCfgDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnDefault();
};

}  // namespace reader
