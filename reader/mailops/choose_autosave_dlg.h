#pragma once
// CChooseAutosaveDlg: the choice of the auto-save area a mail is saved into: one of the areas whose tag begins
// with "ASAVED:  ", or a new name (the area is created when the mail is saved into it). The chosen tag becomes
// the user's auto-save area (UserAutoSaveTag); Cancel leaves it empty.

#include <string>
#include <string_view>

#include "platform/ui/dialog.h"

namespace reader {

// The auto-save tag of a typed name: trimmed, every blank made '_', behind "ASAVED:  "; empty for an empty name.
std::string AutoSaveTagOfName(std::string_view name);

class CChooseAutosaveDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kOk = 1,
        kCancel = 2,
        kList = 1401,
        kName = 1402,
        kCreate = 1403,
    };
    static constexpr const char* kDialogKey = "IDD_CHOOSE_AUTOSAVE";

    CChooseAutosaveDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void Create();
};

}  // namespace reader
