// The simple search's template: data only.
#include "reader/search/simple_search_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CSimpleSearchDlg::Template()
{
    using namespace platform::ui;
    using D = CSimpleSearchDlg;
    static const DialogTemplate t{
        151,
        "Search for a pattern in current area",
        D::kDialogKey,
        {0, 0, 270, 160},
        {
            {Kind::Static, D::kPatternLabel, {8, 6, 254, 8}, "Search pattern ('?' can be used as Wildcard )"},
            {Kind::Edit, D::kPattern, {8, 16, 254, 12}},
            {Kind::Check, D::kInHeaders, {8, 36, 120, 10}, "in Headers"},
            {Kind::Check, D::kInText, {8, 49, 120, 10}, "in Mail text"},
            {Kind::Check, D::kIgnoreCase, {8, 62, 120, 10}, "Ignore Case"},
            {Kind::Check, D::kHighlight, {8, 75, 120, 10}, "Ever highlight"},
            {Kind::Check, D::kUserConvert, {8, 88, 120, 10}, "User convertions"},
            {Kind::Check, D::kMultiselect, {8, 101, 120, 10}, "Multiselection"},
            {Kind::GroupBox, D::kDirection, {138, 32, 124, 56}, "Direction"},
            {Kind::Radio, D::kUpward, {146, 44, 110, 10}, "Upward", style::Group},
            {Kind::Radio, D::kDownward, {146, 57, 110, 10}, "Downward"},
            {Kind::Radio, D::kEverywhere, {146, 70, 110, 10}, "Everywhere"},
            {Kind::Static, D::kStatusLabel, {138, 94, 124, 8}, "Last search status"},
            {Kind::Static, D::kStatus, {138, 104, 124, 12}, "", style::Sunken},
            {Kind::Button, D::kFindNext, {8, 138, 58, 14}, "Find Next", style::Default},
            {Kind::Button, D::kExtended, {70, 138, 76, 14}, "Extended Search"},
            {Kind::Button, D::kHelp, {150, 138, 54, 14}, "Help"},
            {Kind::Button, D::kExit, {208, 138, 54, 14}, "Exit"},
        }};
    return t;
}

}  // namespace reader
