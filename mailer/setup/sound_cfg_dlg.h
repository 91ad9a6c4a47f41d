#pragma once
// CSoundCfgDlg: "System sound configuration", the sound file of each of the program's sound events; a sound
// can be tried and stopped. Save writes profile section Sounds; Cancel reads it again.

#include <string>
#include <string_view>

#include "core/config/config_list.h"
#include "platform/ui/dialog.h"

namespace mailer {

// The line of an event with the file of the field: "NONE" for an empty field.
std::string SoundEventLine(std::string_view event, std::string_view file);

class CSoundCfgDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kEvents = 1002,
        kPick = 1093,
        kFile = 1094,
        kSet = 1055,
        kTest = 1095,
        kStop = 1096,
        kDefault = 1097,
        kFileLabel = 1300,
    };
    static constexpr const char* kDialogKey = "IDD_CFG_SOUND";
    static constexpr int kHelpContext = 47;

    CSoundCfgDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void FillList(int select);
    void OnSelect();
    void OnPick();
    void OnSet();
};

}  // namespace mailer
