#pragma once
// CChooseMarkDlg: "Execute for:", for which mails a bulk command of the reader runs. Each of the three answers
// ends the dialog at once; the caller turns the choice into the subject list's selection.

#include "platform/ui/dialog.h"

namespace reader {

class CChooseMarkDlg : public platform::ui::Dialog
{
public:
    enum : int { kCancel = 2, kMarked = 1609, kSelected = 1610, kSelectedAndMarked = 1611 };
    enum Choice : int { kChoiceSelected = 0, kChoiceMarked = 1, kChoiceSelectedAndMarked = 2 };
    static constexpr const char* kDialogKey = "IDD_CHOOSE_MARK";

    explicit CChooseMarkDlg(platform::ui::Dialog* parent = nullptr);
    static const platform::ui::DialogTemplate& Template();

    int choice = kChoiceSelected;

    bool OnInitDialog() override;
    void OnCancel() override;

private:
    void Choose(int picked);
};

// Runs the dialog: one of the scope answers of reader/prefs/preference_dialogs.h (kScopeCancel when cancelled).
int ChooseScope();

}  // namespace reader
