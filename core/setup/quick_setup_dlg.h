#pragma once
// The first-run dialog: language, the user's names and system, one modem and the first boss. Its OK writes the
// folder settings (every folder under the data directory), the personal keys, "Boss0" and "modem.cfg", and
// creates the work folders. A station without code pages of its own takes those of the language chosen (as
// soon as it is chosen, so the dialog shows its texts in them) and keeps them in its profile on OK.

#include <string>

#include "platform/ui/dialog.h"

namespace core {

class CQuickSetupDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kOk = 1,
        kCancel = 2,
        kHelp = 9,
        kFirstName = 1044,
        kSecondName = 1046,
        kSystemName = 1047,
        kLocation = 1048,
        kTelephone = 1049,
        kBossSystemName = 1050,
        kPacker = 1051,
        kBossSysop = 1052,
        kBossAddress = 1062,
        kBossPhone = 1063,
        kPoint = 1064,
        kPassword = 1065,
        kInitString = 1124,
        kDialCommand = 1127,
        kComPort = 1129,
        kLanguage = 1672,
        // Labels and frames, translated with the rest.
        kLanguageLabel = 2201,
        kPersonalFrame = 2202,
        kFirstNameLabel = 2203,
        kSecondNameLabel = 2204,
        kSystemNameLabel = 2205,
        kLocationLabel = 2206,
        kTelephoneLabel = 2207,
        kModemFrame = 2208,
        kInitLabel = 2209,
        kDialLabel = 2210,
        kComPortLabel = 2211,
        kBossFrame = 2212,
        kBossSystemNameLabel = 2213,
        kBossSysopLabel = 2214,
        kBossAddressLabel = 2215,
        kBossPhoneLabel = 2216,
        kPointLabel = 2217,
        kPasswordLabel = 2218,
        kPackerLabel = 2219,
    };
    static constexpr int kHelpContext = 35;

    // data_directory: the folder of "vesk.ini", which becomes the base folder of every other folder.
    explicit CQuickSetupDlg(std::string data_directory);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void SelectLanguage(int ui_language);
    void FollowLanguagePages(int ui_language);
    void ApplyTexts();
    bool CheckFields();
    void WriteFolders();

    std::string m_data_directory;
    bool m_pages_follow_language = false;  // the profile names no code pages yet
};

}  // namespace core
