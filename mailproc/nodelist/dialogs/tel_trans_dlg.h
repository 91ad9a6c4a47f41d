#pragma once
// CTelTransDlg: "Global telephone number translation", the list "teltrans.cfg" of number prefixes and what
// replaces them in dialled numbers. It edits the program's list in place: Save writes it, Cancel reads it again.

#include "platform/ui/dialog.h"

namespace mailproc {

class CTelTransDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kList = 1002,
        kPrefix = 1285,
        kReplacement = 1273,
        kAdd = 1046,
        kDelete = 1047,
        kPrefixLabel = 1401,
        kReplacementLabel = 1402,
    };
    static constexpr const char* kDialogKey = "IDD_CFG_ADV_NODELIST";

    explicit CTelTransDlg(platform::ui::Dialog* parent = nullptr);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void FillList();
    void OnAdd();
    void OnDelete();
};

}  // namespace mailproc
