// The carbon copy dialog's template: data only.
#include "reader/prefs/carbon_cfg_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CCarbonCfgDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{
        178,
        "Config carbon copy",
        "IDD_CFG_CARBONCOPY",
        {0, 0, 460, 290},
        {
            {Kind::ListView, kList, {8, 8, 444, 110}, "", style::FullRowSelect | style::GridLines | style::SingleSel},
            {Kind::GroupBox, kRuleFrame, {8, 122, 444, 104}, "Carbon copy rule"},
            {Kind::Static, kSearchLabel, {16, 136, 90, 8}, "Search text:"},
            {Kind::Edit, kSearchText, {110, 134, 200, 12}},
            {Kind::Check, kIgnoreCase, {316, 136, 132, 10}, "ignore case"},
            {Kind::Static, kTargetLabel, {16, 154, 300, 8}, "To Area: (Leave blank to send to LOCALMAIL):"},
            {Kind::Edit, kTargetArea, {16, 164, 294, 12}},
            {Kind::Check, kNotSave, {316, 166, 132, 10}, "Don't save original"},
            {Kind::Static, kSkipLabel, {16, 182, 300, 8}, "Do not copy from the following areas:"},
            {Kind::Edit, kSkipAreas, {16, 192, 294, 12}},
            {Kind::Button, kAdd, {316, 190, 64, 14}, "Add"},
            {Kind::Button, kDelete, {384, 190, 64, 14}, "Delete"},
            {Kind::GroupBox, kOwnFrame, {8, 230, 444, 36}, "Carbon copies for self written mails:"},
            {Kind::Check, kOwnNetmail, {16, 242, 430, 10}, "Carbon copy for NETMAILs ->ASAVED:MYNETMAIL"},
            {Kind::Check, kOwnEchomail, {16, 254, 430, 10}, "Carbon copy for ECHOMAILs ->ASAVED:MYECHOMAIL"},
            {Kind::Button, kSave, {236, 272, 68, 14}, "Save", style::Default},
            {Kind::Button, kCancel, {310, 272, 68, 14}, "Cancel"},
            {Kind::Button, kHelp, {384, 272, 68, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader
