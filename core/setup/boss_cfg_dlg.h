#pragma once
// The boss systems: a list of the uplinks and a form of the 24 fields of the selected one. Add, Set and
// Delete work on the dialog's own list; Save replaces the run's boss list and section Bosses with it.

#include <string>
#include <vector>

#include "core/setup/boss_record.h"
#include "platform/ui/dialog.h"

namespace core {

class CBossCfgDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kList = 1002,
        kAdd = 1046,
        kDelete = 1047,
        kSet = 1055,
        kSystemName = 1049,
        kPacker = 1050,
        kSysop = 1052,
        kAreafixPlus = 1053,
        kFilefixPlus = 1054,
        kAddress = 1062,
        kPhone = 1063,
        kOwnAddress = 1064,
        kPassword = 1065,
        kAreafixRobot = 1066,
        kAreafixPassword = 1067,
        kFilefixRobot = 1068,
        kFilefixPassword = 1069,
        kFileListPacked = 1070,
        kFileList = 1071,
        kEchoList = 1074,
        kNewFilesPacked = 1075,
        kNewFiles = 1076,
        kArcmailPassword = 1077,
        kRouting = 1204,
        kNoPollPacket = 1462,
        kNotInQueue = 1463,
        kNoZModem = 1606,
        kNoHydra = 1607,
        // Labels and frames, translated with the rest.
        kListLabel = 2301,
        kSystemNameLabel,
        kAddressLabel,
        kPhoneLabel,
        kSysopLabel,
        kOwnAddressLabel,
        kPasswordLabel,
        kPackerLabel,
        kFilesFrame,
        kEchoListLabel,
        kFileListLabel,
        kNewFilesLabel,
        kPackedLabel,
        kUnpackedLabel,
        kRobotsFrame,
        kAreafixLabel,
        kFilefixLabel,
        kRobotNameLabel,
        kRobotPasswordLabel,
        kArcmailPasswordLabel,
        kRoutingLabel,
        kMailerFrame,
    };
    static constexpr int kHelpContext = 4;

    // The control of each boss record field, in field order.
    static constexpr int kFieldControls[kBossRecordFields] = {
        kSystemName,      kAddress,         kPhone,          kSysop,        kOwnAddress,      kPassword,
        kPacker,          kEchoList,        kFileListPacked, kFileList,     kNewFilesPacked,  kNewFiles,
        kAreafixRobot,    kAreafixPassword, kAreafixPlus,    kFilefixRobot, kFilefixPassword, kFilefixPlus,
        kArcmailPassword, kRouting,         kNoPollPacket,   kNotInQueue,   kNoHydra,         kNoZModem,
    };

    CBossCfgDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

    const std::vector<std::string>& WorkingLines() const { return m_lines; }

private:
    void ShowLines(int select);
    void FillFields(int index);
    // The line of the form; false (after the message) when a field holds a ';'.
    bool BuildFormLine(std::string& line);
    void OnAdd();
    void OnSet();
    void OnDelete();
    void ExcludeProtocol(int checked, int other);

    std::vector<std::string> m_lines;
};

}  // namespace core
