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
        {0, 0, 420, 290},
        {
            {Kind::ListView, kList, {8, 8, 404, 110}, "", style::FullRowSelect | style::GridLines | style::SingleSel},
            {Kind::GroupBox, kRuleFrame, {8, 122, 404, 104}, "Carbon copy rule"},
            {Kind::Static, kSearchLabel, {16, 136, 150, 8}, "Search text:"},
            {Kind::Edit, kSearchText, {170, 134, 160, 12}},
            {Kind::Check, kIgnoreCase, {336, 136, 70, 10}, "ignore case"},
            {Kind::Static, kTargetLabel, {16, 154, 300, 8}, "To Area: (Leave blank to send to LOCALMAIL):"},
            {Kind::Edit, kTargetArea, {16, 164, 314, 12}},
            {Kind::Check, kNotSave, {336, 166, 70, 10}, "Don't save original"},
            {Kind::Static, kSkipLabel, {16, 182, 300, 8}, "Do not copy from the following areas:"},
            {Kind::Edit, kSkipAreas, {16, 192, 314, 12}},
            {Kind::Button, kAdd, {336, 190, 34, 14}, "Add"},
            {Kind::Button, kDelete, {372, 190, 34, 14}, "Delete"},
            {Kind::GroupBox, kOwnFrame, {8, 230, 404, 36}, "Carbon copies for self written mails:"},
            {Kind::Check, kOwnNetmail, {16, 242, 390, 10}, "Carbon copy for NETMAILs ->ASAVED:MYNETMAIL"},
            {Kind::Check, kOwnEchomail, {16, 254, 390, 10}, "Carbon copy for ECHOMAILs ->ASAVED:MYECHOMAIL"},
            {Kind::Button, kSave, {196, 272, 68, 14}, "Save", style::Default},
            {Kind::Button, kCancel, {270, 272, 68, 14}, "Cancel"},
            {Kind::Button, kHelp, {344, 272, 68, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader
