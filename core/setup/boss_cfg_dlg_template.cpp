// The boss dialog's template: data only.
#include "core/setup/boss_cfg_dlg.h"

namespace core {

const platform::ui::DialogTemplate& CBossCfgDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{
        146,
        "Boss system configuration",
        "IDD_CFG_BOSS",
        {0, 0, 400, 330},
        {
            {Kind::Static, kListLabel, {8, 6, 200, 8}, "Boss systems:"},
            {Kind::ListBox, kList, {8, 16, 384, 66}, "", style::TabStops | style::VScroll | style::HScroll},

            {Kind::Static, kSystemNameLabel, {8, 92, 70, 8}, "System name:"},
            {Kind::Edit, kSystemName, {80, 90, 112, 12}},
            {Kind::Static, kAddressLabel, {8, 108, 70, 8}, "Boss address:"},
            {Kind::Edit, kAddress, {80, 106, 112, 12}},
            {Kind::Static, kPhoneLabel, {8, 124, 70, 8}, "Phone number:"},
            {Kind::Edit, kPhone, {80, 122, 112, 12}},
            {Kind::Static, kSysopLabel, {8, 140, 70, 8}, "Sysop name:"},
            {Kind::Edit, kSysop, {80, 138, 112, 12}},
            {Kind::Static, kOwnAddressLabel, {8, 156, 70, 8}, "My address there:"},
            {Kind::Edit, kOwnAddress, {80, 154, 112, 12}},
            {Kind::Static, kPasswordLabel, {8, 172, 70, 8}, "Session password:"},
            {Kind::Edit, kPassword, {80, 170, 112, 12}, "", style::Password},
            {Kind::Static, kPackerLabel, {8, 188, 70, 8}, "Packer:"},
            {Kind::ComboBox, kPacker, {80, 186, 112, 100}, "", style::DropList},
            {Kind::Static, kRoutingLabel, {8, 204, 70, 8}, "Routing:"},
            {Kind::Edit, kRouting, {80, 202, 112, 12}},

            {Kind::GroupBox, kFilesFrame, {200, 86, 192, 66}, "Lists"},
            {Kind::Static, kPackedLabel, {274, 96, 54, 8}, "Packed"},
            {Kind::Static, kUnpackedLabel, {332, 96, 54, 8}, "Unpacked"},
            {Kind::Static, kEchoListLabel, {206, 108, 66, 8}, "Echo list:"},
            {Kind::Edit, kEchoList, {332, 106, 54, 12}},
            {Kind::Static, kFileListLabel, {206, 122, 66, 8}, "File list:"},
            {Kind::Edit, kFileListPacked, {274, 120, 54, 12}},
            {Kind::Edit, kFileList, {332, 120, 54, 12}},
            {Kind::Static, kNewFilesLabel, {206, 136, 66, 8}, "New files:"},
            {Kind::Edit, kNewFilesPacked, {274, 134, 54, 12}},
            {Kind::Edit, kNewFiles, {332, 134, 54, 12}},

            {Kind::GroupBox, kRobotsFrame, {200, 156, 192, 78}, "Robots"},
            {Kind::Static, kRobotNameLabel, {246, 166, 42, 8}, "Name"},
            {Kind::Static, kRobotPasswordLabel, {291, 166, 34, 8}, "Password"},
            {Kind::Static, kAreafixLabel, {206, 178, 38, 8}, "Areafix:"},
            {Kind::Edit, kAreafixRobot, {246, 176, 42, 12}},
            {Kind::Edit, kAreafixPassword, {291, 176, 34, 12}, "", style::Password},
            {Kind::Check, kAreafixPlus, {328, 177, 62, 10}, "Add '+' Sign"},
            {Kind::Static, kFilefixLabel, {206, 194, 38, 8}, "Filefix:"},
            {Kind::Edit, kFilefixRobot, {246, 192, 42, 12}},
            {Kind::Edit, kFilefixPassword, {291, 192, 34, 12}, "", style::Password},
            {Kind::Check, kFilefixPlus, {328, 193, 62, 10}, "Add '+' Sign"},
            {Kind::Static, kArcmailPasswordLabel, {206, 212, 83, 8}, "Arcmail password:"},
            {Kind::Edit, kArcmailPassword, {291, 210, 34, 12}, "", style::Password},

            {Kind::GroupBox, kMailerFrame, {8, 222, 184, 68}, "Mailer"},
            {Kind::Check, kNoPollPacket, {14, 234, 174, 10}, "Do not create a poll packet"},
            {Kind::Check, kNotInQueue, {14, 247, 174, 10}, "Do not put into the mailer queue"},
            {Kind::Check, kNoHydra, {14, 260, 174, 10}, "without Hydra"},
            {Kind::Check, kNoZModem, {14, 273, 174, 10}, "without ZModem"},

            {Kind::Button, kAdd, {200, 244, 60, 14}, "Add"},
            {Kind::Button, kSet, {266, 244, 60, 14}, "Set"},
            {Kind::Button, kDelete, {332, 244, 60, 14}, "Delete"},

            {Kind::Button, kSave, {200, 308, 60, 14}, "Save", style::Default},
            {Kind::Button, kCancel, {266, 308, 60, 14}, "Cancel"},
            {Kind::Button, kHelp, {332, 308, 60, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace core
