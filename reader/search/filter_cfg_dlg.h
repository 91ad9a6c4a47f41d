#pragma once
// CFilterCfgDlg: the reader display filter's rule (one of twelve, a radio group), its inverse switch and the
// limit to the last N mails. "Use" makes the edited record the filter in use; "Default" writes it to
// "mfilter.cfg" for the next start; Cancel leaves the filter as it was.

#include "platform/ui/dialog.h"
#include "reader/reading/display_filter.h"

namespace reader {

// Writes the record to "mfilter.cfg" beside it and renamed over it; false (logged) when that failed.
bool SaveDefaultDisplayFilter(const DisplayFilter& filter);

class CFilterCfgDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kUse = 1,
        kCancel = 2,
        kHelp = 9,
        kInverse = 1000,
        kNoFilter = 1001,
        kFrom = 1002,
        kSubject = 1003,
        kTo = 1004,
        kNoReplies = 1005,
        kNotOlder = 1006,
        kOutgoing = 1007,
        kUnread = 1008,
        kSinceLastCall = 1009,
        kMarkedOnly = 1010,
        kFrozenOnly = 1011,
        kHeaderOnly = 1012,
        kFromText = 1013,
        kSubjectText = 1014,
        kToText = 1015,
        kDaysText = 1016,
        kHeaderText = 1017,
        kFromCopy = 1018,
        kSubjectCopy = 1019,
        kToCopy = 1020,
        kDaysLabel = 1021,
        kShowLast = 1022,
        kCountText = 1023,
        kMessagesLabel = 1024,
        kDefault = 1025,
    };
    static constexpr const char* kDialogKey = "IDD_CFG_FILTER";
    static constexpr int kHelpTopic = 23;
    static constexpr int kNoticeMs = 400;

    CFilterCfgDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The record as the dialog holds it.
    const DisplayFilter& Record() const { return m_filter; }

private:
    void ChooseRule(int radio);
    void SetControls();
    // The six edits and the "Show last" switch into the record.
    void ReadEdits();
    void OnDefault();

    DisplayFilter m_filter;
    DisplayFilter m_opened;
};

}  // namespace reader
