// The event setup's template: data only.
#include "mailproc/events/events_dlg.h"

namespace mailproc {

const platform::ui::DialogTemplate& CEventsDlg::Template()
{
    using namespace platform::ui;
    using D = CEventsDlg;
    static const DialogTemplate t{
        0,
        "Event setup dialog",
        D::kDialogKey,
        {0, 0, 420, 288},
        {
            {Kind::ListBox, D::kList, {6, 6, 408, 80}, "", style::TabStops | style::VScroll | style::HScroll},
            {Kind::Static, D::kEventGroup, {6, 92, 100, 8}, "Event:"},
            {Kind::Static, D::kNameLabel, {6, 106, 40, 8}, "Name:"},
            {Kind::Edit, D::kName, {48, 104, 100, 12}},
            {Kind::Check, D::kEnabled, {154, 105, 54, 10}, "enabled"},
            {Kind::Static, D::kTimeLabel, {210, 106, 100, 8}, "Time:  (Format: HH:MM)"},
            {Kind::Edit, D::kStart, {314, 104, 48, 12}},
            {Kind::Edit, D::kEnd, {366, 104, 48, 12}},
            {Kind::Check, D::kMonday, {48, 121, 28, 10}, "Mo"},
            {Kind::Check, D::kMonday + 1, {78, 121, 28, 10}, "Tu"},
            {Kind::Check, D::kMonday + 2, {108, 121, 28, 10}, "We"},
            {Kind::Check, D::kMonday + 3, {138, 121, 28, 10}, "Th"},
            {Kind::Check, D::kMonday + 4, {168, 121, 28, 10}, "Fr"},
            {Kind::Check, D::kMonday + 5, {198, 121, 28, 10}, "Sa"},
            {Kind::Check, D::kSunday, {228, 121, 28, 10}, "Su"},
            {Kind::Check, D::kDeleteAfterSuccess, {262, 121, 152, 10}, "delete after success"},
            {Kind::Static, D::kConnectGroup, {6, 138, 100, 8}, "Connect to:"},
            {Kind::Static, D::kTargetLabel, {6, 152, 40, 8}, "Bosspoll:"},
            {Kind::Edit, D::kTarget, {48, 150, 88, 12}},
            {Kind::Button, D::kPickBoss, {138, 150, 16, 12}, "..."},
            {Kind::Static, D::kAlt1Label, {160, 152, 46, 8}, "Alt.TelNo1:"},
            {Kind::Edit, D::kAltNumber1, {208, 150, 70, 12}},
            {Kind::Static, D::kAlt2Label, {284, 152, 44, 8}, "Alt-Boss2:"},
            {Kind::Edit, D::kAltNumber2, {330, 150, 84, 12}},
            {Kind::Static, D::kDescriptionGroup, {6, 170, 180, 8}, "Description:"},
            {Kind::Static, D::kInwaitLabel, {6, 184, 58, 8}, "Delay Inwait:"},
            {Kind::Edit, D::kInwait, {66, 182, 28, 12}},
            {Kind::Static, D::kOutwaitLabel, {100, 184, 62, 8}, "Delay Outwait:"},
            {Kind::Edit, D::kOutwait, {164, 182, 28, 12}},
            {Kind::Static, D::kMaxTriesLabel, {196, 184, 38, 8}, "Maxtry:"},
            {Kind::Edit, D::kMaxTries, {236, 182, 20, 12}},
            {Kind::Static, D::kConditionGroup, {262, 170, 152, 8}, "Conditions: (optional)"},
            {Kind::Static, D::kConditionLabel, {262, 184, 44, 8}, "Condition:"},
            {Kind::Edit, D::kCondition, {308, 182, 106, 12}},
            {Kind::Static, D::kActionsGroup, {6, 202, 300, 8}, "Optional actions (script file with path to execute):"},
            {Kind::Static, D::kOkLabel, {6, 216, 40, 8}, "if OK:"},
            {Kind::Edit, D::kOkScript, {48, 214, 146, 12}},
            {Kind::Button, D::kBrowseOk, {196, 214, 16, 12}, "..."},
            {Kind::Static, D::kFailedLabel, {218, 216, 56, 8}, "if FAILED:"},
            {Kind::Edit, D::kFailedScript, {276, 214, 120, 12}},
            {Kind::Button, D::kBrowseFailed, {398, 214, 16, 12}, "..."},
            {Kind::Button, D::kAdd, {6, 234, 56, 14}, "Add"},
            {Kind::Button, D::kDelete, {66, 234, 56, 14}, "Delete"},
            {Kind::Button, D::kSet, {126, 234, 56, 14}, "Set"},
            {Kind::Button, D::kDefault, {186, 234, 56, 14}, "Default"},
            {Kind::Static, D::kControlGroup, {6, 254, 100, 8}, "Event control:"},
            {Kind::Button, D::kEnableEvents, {6, 266, 68, 14}, "Enable Events"},
            {Kind::Button, D::kDisableEvents, {78, 266, 68, 14}, "Disable Events"},
            {Kind::Button, D::kRestart, {150, 266, 76, 14}, "Restart Sequencer"},
            {Kind::Button, D::kStatusReport, {230, 266, 56, 14}, "Statusreport"},
            {Kind::Button, D::kAbortEvent, {290, 266, 70, 14}, "Abort current event"},
            {Kind::Button, D::kSave, {364, 234, 50, 14}, "Save", style::Default},
            {Kind::Button, D::kCancel, {364, 250, 50, 14}, "Cancel"},
            {Kind::Button, D::kHelp, {364, 266, 50, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailproc
