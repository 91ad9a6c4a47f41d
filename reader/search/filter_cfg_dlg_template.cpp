// The display filter dialog's template: data only.
#include "reader/search/filter_cfg_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CFilterCfgDlg::Template()
{
    using namespace platform::ui;
    using D = CFilterCfgDlg;
    static const DialogTemplate t{
        244,
        "Reader Display Filter",
        D::kDialogKey,
        {0, 0, 292, 236},
        {
            {Kind::Check, D::kInverse, {8, 6, 200, 10}, "Inverse filter"},
            {Kind::Radio, D::kNoFilter, {8, 22, 150, 10}, "No Filter (show all mails)", style::Group},
            {Kind::Radio, D::kFrom, {8, 36, 90, 10}, "Contain in From:"},
            {Kind::Edit, D::kFromText, {100, 35, 160, 12}},
            {Kind::Button, D::kFromCopy, {264, 35, 20, 12}, "->"},
            {Kind::Radio, D::kSubject, {8, 52, 90, 10}, "Contain in Subject:"},
            {Kind::Edit, D::kSubjectText, {100, 51, 160, 12}},
            {Kind::Button, D::kSubjectCopy, {264, 51, 20, 12}, "->"},
            {Kind::Radio, D::kTo, {8, 68, 90, 10}, "Contain in To:"},
            {Kind::Edit, D::kToText, {100, 67, 160, 12}},
            {Kind::Button, D::kToCopy, {264, 67, 20, 12}, "->"},
            {Kind::Radio, D::kHeaderOnly, {8, 84, 90, 10}, "Header Only"},
            {Kind::Edit, D::kHeaderText, {100, 83, 160, 12}},
            {Kind::Radio, D::kNotOlder, {8, 100, 90, 10}, "Not older than "},
            {Kind::Edit, D::kDaysText, {100, 99, 40, 12}},
            {Kind::Static, D::kDaysLabel, {144, 101, 60, 8}, "days"},
            {Kind::Radio, D::kNoReplies, {8, 116, 130, 10}, "No Replys"},
            {Kind::Radio, D::kOutgoing, {8, 130, 130, 10}, "Outgoing mails:"},
            {Kind::Radio, D::kUnread, {8, 144, 130, 10}, "Unread mails"},
            {Kind::Radio, D::kSinceLastCall, {146, 116, 138, 10}, "New mails from last poll:"},
            {Kind::Radio, D::kMarkedOnly, {146, 130, 138, 10}, "Marked Only"},
            {Kind::Radio, D::kFrozenOnly, {146, 144, 138, 10}, "Frozen Only"},
            {Kind::Check, D::kShowLast, {8, 166, 70, 10}, "Show last", style::Group},
            {Kind::Edit, D::kCountText, {80, 165, 40, 12}},
            {Kind::Static, D::kMessagesLabel, {124, 167, 120, 8}, "messages only"},
            {Kind::Button, D::kUse, {8, 214, 62, 14}, "Use", style::Default},
            {Kind::Button, D::kDefault, {76, 214, 62, 14}, "Default"},
            {Kind::Button, D::kCancel, {154, 214, 62, 14}, "Cancel"},
            {Kind::Button, D::kHelp, {222, 214, 62, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader
