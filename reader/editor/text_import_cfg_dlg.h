#pragma once
// "Text template import config": the quick-insert files of the digits 1 to 9 and 0, each with its character set.

#include "platform/ui/dialog.h"

namespace reader {

class CTextImportCfgDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kFile1 = 1137,
        kFile2 = 1138,
        kFile3 = 1587,  // to 1593: Alt-3 to Alt-9
        kFile0 = 1594,
        kBrowse1 = 1093,  // to 1102: Alt-1 to Alt-9, then Alt-0
        kDos1 = 1560,     // to 1569
        kWin1 = 1570,     // to 1579
        kFileLabel = 1242,
        kDosLabel = 1243,
        kRowLabel1 = 2601,  // to 2610: "Alt-1" to "Alt-9", "Alt-0" (not translated)
    };
    static constexpr int kHelpContext = 27;

    CTextImportCfgDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

    // Row r (0 to 9, shown "Alt-1" .. "Alt-9", "Alt-0"): its digit and controls.
    static int RowDigit(int row) { return row == 9 ? 0 : row + 1; }
    static int FileId(int row);

private:
    void Browse(int row);
};

}  // namespace reader
