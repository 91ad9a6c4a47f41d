#pragma once
// CIncomeTimesDlg: "Times to accept incomming calls:", the schedule of "incomet.cfg": per entry a time window,
// weekdays, the devices that answer and the kinds of call they take; in the header the switch that turns all
// incoming calls off (INT1) and the line splitter (INT3 devices, INT4 and INT5 its ring interval in seconds).
// Save hands the schedule to the listener, which evaluates it again.

#include "core/config/config_list.h"
#include "core/lines/incoming_times.h"
#include "platform/ui/dialog.h"

namespace mailer {

class CIncomeTimesDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kEntries = 1035,
        kFrom = 1237,
        kTo = 1238,
        kMonday = 1342,  // to Sunday at 1348
        kSunday = 1348,
        kModem1 = 1389,
        kModem2 = 1390,
        kIsdn = 1391,
        kEmsi = 1398,
        kDisableAll = 1399,
        kMailbox = 1400,
        kFax = 1402,
        kVoice = 1403,
        kSplitterLower = 1547,
        kSplitterUpper = 1548,
        kSplitterModem1 = 1550,
        kSplitterModem2 = 1551,
        kAdd = 1552,
        kSet = 1553,
        kDelete = 1554,
        kFromLabel = 1700,
        kToLabel,
        kDevicesFrame,
        kCallsFrame,
        kDaysFrame,
        kSplitterFrame,
        kSplitterUseLabel,
        kSplitterIntervalLabel,
        kSplitterToLabel,
        kSplitterSecondsLabel,
    };
    static constexpr const char* kDialogKey = "IDD_CFG_INCOME";
    static constexpr int kHelpContext = 70;

    CIncomeTimesDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void FillList(int select);
    void OnSelect();
    // The entry of the controls as a line; false (the message shown) when it is refused.
    bool BuildLine(std::string& line);
    void OnAdd();
    void OnSet();
    void OnDelete();

    core::CConfigList m_times;
};

}  // namespace mailer
