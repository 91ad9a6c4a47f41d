// The quick setup's template: data only.
#include "core/setup/quick_setup_dlg.h"

namespace core {

const platform::ui::DialogTemplate& CQuickSetupDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{182,
                                  "Quick Setup",
                                  "IDD_QUICK_SETUP",
                                  {0, 0, 330, 228},
                                  {
                                      {Kind::Static, kLanguageLabel, {8, 9, 60, 8}, "Language:"},
                                      {Kind::ComboBox, kLanguage, {72, 7, 84, 60}, "", style::DropList},

                                      {Kind::GroupBox, kPersonalFrame, {6, 24, 156, 98}, "Your system"},
                                      {Kind::Static, kFirstNameLabel, {12, 38, 58, 8}, "First name:"},
                                      {Kind::Edit, kFirstName, {72, 36, 84, 12}},
                                      {Kind::Static, kSecondNameLabel, {12, 54, 58, 8}, "Second name:"},
                                      {Kind::Edit, kSecondName, {72, 52, 84, 12}},
                                      {Kind::Static, kSystemNameLabel, {12, 70, 58, 8}, "System name:"},
                                      {Kind::Edit, kSystemName, {72, 68, 84, 12}},
                                      {Kind::Static, kLocationLabel, {12, 86, 58, 8}, "Location:"},
                                      {Kind::Edit, kLocation, {72, 84, 84, 12}},
                                      {Kind::Static, kTelephoneLabel, {12, 102, 58, 8}, "Telephone:"},
                                      {Kind::Edit, kTelephone, {72, 100, 84, 12}},

                                      {Kind::GroupBox, kModemFrame, {6, 128, 156, 66}, "Modem"},
                                      {Kind::Static, kInitLabel, {12, 142, 58, 8}, "Init string:"},
                                      {Kind::Edit, kInitString, {72, 140, 84, 12}},
                                      {Kind::Static, kDialLabel, {12, 158, 58, 8}, "Dial command:"},
                                      {Kind::Edit, kDialCommand, {72, 156, 84, 12}},
                                      {Kind::Static, kComPortLabel, {12, 174, 58, 8}, "Com Port:"},
                                      {Kind::ComboBox, kComPort, {72, 172, 84, 100}, "", style::DropList},

                                      {Kind::GroupBox, kBossFrame, {168, 24, 156, 170}, "Your boss (uplink)"},
                                      {Kind::Static, kBossSystemNameLabel, {174, 38, 66, 8}, "Boss system name:"},
                                      {Kind::Edit, kBossSystemName, {242, 36, 76, 12}},
                                      {Kind::Static, kBossSysopLabel, {174, 54, 66, 8}, "Boss name:"},
                                      {Kind::Edit, kBossSysop, {242, 52, 76, 12}},
                                      {Kind::Static, kBossAddressLabel, {174, 70, 66, 8}, "Boss address:"},
                                      {Kind::Edit, kBossAddress, {242, 68, 76, 12}},
                                      {Kind::Static, kBossPhoneLabel, {174, 86, 66, 8}, "Boss phone:"},
                                      {Kind::Edit, kBossPhone, {242, 84, 76, 12}},
                                      {Kind::Static, kPointLabel, {174, 102, 66, 8}, "My pointnumber:"},
                                      {Kind::Edit, kPoint, {242, 100, 76, 12}},
                                      {Kind::Static, kPasswordLabel, {174, 118, 66, 8}, "Session password:"},
                                      {Kind::Edit, kPassword, {242, 116, 76, 12}, "", style::Password},
                                      {Kind::Static, kPackerLabel, {174, 134, 66, 8}, "Packer:"},
                                      {Kind::ComboBox, kPacker, {242, 132, 76, 80}, "", style::DropList},

                                      {Kind::Button, kOk, {168, 204, 48, 14}, "OK", style::Default},
                                      {Kind::Button, kCancel, {222, 204, 48, 14}, "Cancel"},
                                      {Kind::Button, kHelp, {276, 204, 48, 14}, "Help"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace core
