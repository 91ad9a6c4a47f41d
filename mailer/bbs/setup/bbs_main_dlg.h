#pragma once
// CBbsMainDlg: "BBS Main Setup", the main settings of the BBS (`bbsmain.cfg`): the language of the start
// screen, the level of new users and the sound that pages the sysop. Save writes the five items; new users
// then get no group letters.

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace mailer {

// The five items the dialog writes: "", "", the language, the sound and the level.
std::vector<std::string> BbsMainDialogItems(const std::string& language, const std::string& sound,
                                            const std::string& level);

class CBbsMainDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kLevel = 1075,
        kBrowse = 1512,
        kTestSound = 1513,
        kLanguage = 1514,
        kSound = 1515,
        kMinimized = 1516,
        kLanguageLabel = 1242,
        kLevelLabel = 1244,
        kSoundLabel = 1298,
    };
    static constexpr const char* kDialogKey = "IDD_BBS_MAIN";
    static constexpr int kHelpTopic = 83;

    CBbsMainDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnBrowse();
    void OnTestSound();
};

}  // namespace mailer
