// The nodelist setup's template: data only.
#include "mailproc/nodelist/dialogs/nodelist_cfg_dlg.h"

namespace mailproc {

const platform::ui::DialogTemplate& CNodelistCfgDlg::Template()
{
    using namespace platform::ui;
    using D = CNodelistCfgDlg;
    static const DialogTemplate t{
        167,
        "Nodelist Configuration",
        D::kDialogKey,
        {0, 0, 380, 300},
        {
            {Kind::ListView, D::kList, {6, 6, 368, 100}, "", style::FullRowSelect | style::SingleSel},
            {Kind::GroupBox, D::kListFrame, {6, 110, 368, 80}, "Nodelist"},
            {Kind::Static, D::kDescriptionLabel, {12, 124, 76, 8}, "Nodelist Desc."},
            {Kind::Edit, D::kDescription, {90, 122, 120, 12}},
            {Kind::Static, D::kListNameLabel, {12, 140, 76, 8}, "Nodelist Name:"},
            {Kind::Edit, D::kListName, {90, 138, 120, 12}},
            {Kind::Static, D::kDiffNameLabel, {12, 156, 76, 8}, "Nodediff Name:"},
            {Kind::Edit, D::kDiffName, {90, 154, 120, 12}},
            {Kind::Static, D::kZoneLabel, {218, 120, 112, 18}, "Zone for this list (e.g. 2 for Europe)"},
            {Kind::Edit, D::kZone, {334, 122, 34, 12}},
            {Kind::Check, D::kPointlist, {218, 142, 150, 10}, "This is a Pointlist"},
            {Kind::Button, D::kAdd, {218, 170, 46, 14}, "Add"},
            {Kind::Button, D::kSet, {270, 170, 46, 14}, "Set"},
            {Kind::Button, D::kDelete, {322, 170, 46, 14}, "Delete"},
            {Kind::GroupBox, D::kDialFrame, {6, 194, 368, 80}, "Dialing"},
            {Kind::Static, D::kCountryPrefLabel, {12, 208, 76, 8}, "Country prefix:"},
            {Kind::Edit, D::kCountryPref, {90, 206, 80, 12}},
            {Kind::Static, D::kCountryReplLabel, {178, 208, 76, 8}, "translate to:"},
            {Kind::Edit, D::kCountryRepl, {258, 206, 80, 12}},
            {Kind::Static, D::kCityPrefLabel, {12, 224, 76, 8}, "City prefix:"},
            {Kind::Edit, D::kCityPref, {90, 222, 80, 12}},
            {Kind::Static, D::kInternatPrefLabel, {178, 224, 76, 8}, "Office Out Prefix:"},
            {Kind::Edit, D::kInternatPref, {258, 222, 80, 12}},
            {Kind::Static, D::kExcludeLabel, {12, 240, 76, 8}, "Exclude systems:"},
            {Kind::Edit, D::kExclude, {90, 238, 278, 12}},
            {Kind::Button, D::kTelTrans, {12, 254, 100, 14}, "TelNr. Translation"},
            {Kind::Button, D::kPrivateNodes, {118, 254, 100, 14}, "Private Nodes"},
            {Kind::Button, D::kSave, {194, 280, 56, 14}, "Save", style::Default},
            {Kind::Button, D::kCancel, {256, 280, 56, 14}, "Cancel"},
            {Kind::Button, D::kHelp, {318, 280, 56, 14}, "Help"},
        },
        dialog_style::Resizable | dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailproc
