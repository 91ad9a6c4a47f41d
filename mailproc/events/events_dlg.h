#pragma once
// CEventsDlg: "Event setup dialog" over the run's event list ("events.cfg") and the defaults of new events
// ("eventdef.cfg"). While it is open no sequencer step starts. In file-request mode it creates a file-request
// event for the address at once.

#include <string>

#include "mailproc/events/event_setup_rules.h"
#include "platform/ui/dialog.h"

namespace mailproc {

class CEventsDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kStatusReport = 4,
        kHelp = 9,
        kList = 1002,
        kOutwait = 1081,
        kTarget = 1082,
        kAltNumber1 = 1083,
        kAltNumber2 = 1084,
        kMaxTries = 1085,
        kCondition = 1086,
        kFailedScript = 1087,
        kOkScript = 1088,
        kAdd = 1046,
        kDelete = 1047,
        kSet = 1055,
        kDefault = 1056,
        kStart = 1237,
        kEnd = 1238,
        kName = 1239,
        kInwait = 1333,
        kEnableEvents = 1337,
        kDisableEvents = 1338,
        kRestart = 1339,
        kAbortEvent = 1340,
        kEnabled = 1341,
        kMonday = 1342,  // 1342-1348 Monday to Sunday
        kSunday = 1348,
        kBrowseFailed = 1350,
        kBrowseOk = 1351,
        kDeleteAfterSuccess = 1352,
        kPickBoss = 1461,
        // Labels.
        kEventGroup = 1244,
        kNameLabel = 1245,
        kTimeLabel = 1246,
        kConnectGroup = 1247,
        kTargetLabel = 1248,
        kAlt1Label = 1249,
        kAlt2Label = 1250,
        kDescriptionGroup = 1260,
        kOutwaitLabel = 1287,
        kConditionLabel = 1289,
        kInwaitLabel = 1332,
        kMaxTriesLabel = 1334,
        kConditionGroup = 1335,
        kFailedLabel = 1349,
        kControlGroup = 1355,
        kActionsGroup = 1356,
        kOkLabel = 1357,
    };
    static constexpr const char* kDialogKey = "IDD_EVENTS";
    static constexpr int kHelpTopic = 60;

    CEventsDlg();
    static const platform::ui::DialogTemplate& Template();

    // File-request mode for the address, set before the dialog runs.
    void SetFileRequestMode(const std::string& address);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void FillList(int select);
    void ShowLine(int index);
    EventFields ReadFields();
    void WriteFields(const EventFields& fields);
    // Add's check and append; false (after "E_NAMEREQ") when a required field is empty.
    bool AddFromControls();
    void RemoveLine(int index);
    void OnDelete();
    void OnSet();
    void OnDefault();
    void Browse(int edit);
    void OnPickBoss();
    void SetEvents(bool on);
    void OnRestart();
    void OnAbortEvent();
    void UpdateButtons();
    void Close(int result);

    bool m_file_request = false;
    std::string m_address;
    bool m_dirty = false;
};

}  // namespace mailproc
