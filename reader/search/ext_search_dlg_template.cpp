// The extended search's template: data only.
#include "reader/search/ext_search_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CExtSearchDlg::Template()
{
    using namespace platform::ui;
    using D = CExtSearchDlg;
    static const DialogTemplate t{
        228,
        "Extended Search",
        D::kDialogKey,
        {0, 0, 520, 342},
        {
            {Kind::ComboBox, D::kField, {6, 6, 96, 120}, "", style::DropList | style::VScroll},
            {Kind::ComboBox, D::kOperator, {106, 6, 96, 120}, "", style::DropList | style::VScroll},
            {Kind::Check, D::kNot, {208, 7, 44, 10}, "not"},
            {Kind::Check, D::kCase, {256, 7, 100, 10}, "case sensitve"},
            {Kind::Static, D::kTextLabel, {6, 24, 40, 8}, "Text::"},
            {Kind::Edit, D::kPattern, {48, 22, 308, 12}},
            {Kind::Static, D::kQueryLabel, {6, 40, 100, 8}, "Query:"},
            {Kind::ListView, D::kQueryList, {6, 50, 290, 88}, "", style::FullRowSelect | style::SingleSel},
            {Kind::Button, D::kAdd, {300, 50, 56, 13}, "Add"},
            {Kind::Button, D::kChange, {300, 65, 56, 13}, "Change"},
            {Kind::Button, D::kDelete, {300, 80, 56, 13}, "Delete"},
            {Kind::Button, D::kClearQuery, {300, 95, 56, 13}, "Clear list"},
            {Kind::Button, D::kLoadQuery, {300, 110, 56, 13}, "Load"},
            {Kind::Button, D::kSaveQuery, {300, 125, 56, 13}, "Save"},
            {Kind::Static, D::kAreaLabel, {364, 6, 150, 8}, "Limit search to:"},
            {Kind::ListView, D::kAreaList, {364, 16, 150, 107}, "", style::FullRowSelect | style::MultiSelect},
            {Kind::Button, D::kSelectAll, {364, 125, 72, 13}, "Select all"},
            {Kind::Button, D::kClearAll, {442, 125, 72, 13}, "Clear all"},
            {Kind::Static, D::kLimitLabel, {6, 148, 62, 8}, "Max. results:"},
            {Kind::Edit, D::kLimit, {70, 146, 36, 12}},
            {Kind::Check, D::kAnd, {116, 147, 150, 10}, "'AND' Query (instead of 'OR')"},
            {Kind::Check, D::kProcDeleted, {272, 147, 120, 10}, "Proceed deleted"},
            {Kind::Check, D::kMarkFound, {6, 162, 150, 10}, "UserMark all found messages"},
            {Kind::Check, D::kMarkRead, {160, 162, 170, 10}, "Mark all found messages as read"},
            {Kind::Static, D::kCopyLabel, {6, 180, 126, 8}, "Copy results to area: (optional):"},
            {Kind::Edit, D::kCopyTo, {134, 178, 112, 12}},
            {Kind::Button, D::kPickArea, {248, 178, 16, 12}, "..."},
            {Kind::Button, D::kStart, {364, 160, 72, 14}, "Start search", style::Default},
            {Kind::Button, D::kStop, {442, 160, 72, 14}, "Stop search", style::Disabled},
            {Kind::Progress, D::kProgress, {6, 196, 258, 10}},
            {Kind::Static, D::kStatus, {272, 197, 120, 8}, "Idle"},
            {Kind::Static, D::kCounter, {400, 197, 114, 8}, "Found 0"},
            {Kind::Static, D::kResultLabel, {6, 212, 120, 8}, "Search result:"},
            {Kind::ListView, D::kResults, {6, 222, 436, 96}, "", style::FullRowSelect | style::SingleSel},
            {Kind::Button, D::kLoadResults, {448, 222, 66, 13}, "Load"},
            {Kind::Button, D::kSaveResults, {448, 237, 66, 13}, "Save"},
            {Kind::Button, D::kClearResults, {448, 252, 66, 13}, "Clear results"},
            {Kind::Button, D::kNext, {448, 267, 66, 13}, "&v (next)"},
            {Kind::Button, D::kConfig, {448, 282, 66, 13}, "Config"},
            {Kind::Button, D::kHide, {384, 324, 62, 14}, "Hide"},
            {Kind::Button, D::kHelp, {452, 324, 62, 14}, "Help"},
        },
        dialog_style::Resizable | dialog_style::MinimizeBox};
    return t;
}

}  // namespace reader
