#pragma once
// "Insert In Mail": the editor's choice of what to insert at the caret. It ends with the id of the button
// pressed (or Cancel); the ways whose rooms are not built are greyed.

#include "platform/ui/dialog.h"

namespace reader {

class CChooseImportDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kCancel = 2,
        kTextImport = 1329,
        kUuencode = 1330,
        kMultimedia = 1331,
    };

    CChooseImportDlg();
    static const platform::ui::DialogTemplate& Template();
    bool OnInitDialog() override;
};

}  // namespace reader
