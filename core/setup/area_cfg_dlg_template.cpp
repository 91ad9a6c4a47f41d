// The area dialog's template: data only.
#include "core/setup/area_cfg_dlg.h"

namespace core {

const platform::ui::DialogTemplate& CAreaCfgDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{
        149,
        "Area configuration",
        "IDD_CFG_AREA",
        {0, 0, 480, 272},
        {
            {Kind::ListView, kList, {8, 8, 464, 140}, "", style::FullRowSelect | style::SingleSel},

            {Kind::Static, kTagLabel, {8, 158, 40, 8}, "Area:"},
            {Kind::Edit, kTag, {50, 156, 150, 12}},
            {Kind::Static, kDescriptionLabel, {208, 158, 50, 8}, "Description:"},
            {Kind::Edit, kDescription, {260, 156, 212, 12}},
            {Kind::Static, kAkaLabel, {8, 174, 40, 8}, "AKA:"},
            {Kind::Edit, kAka, {50, 172, 90, 12}},
            {Kind::Static, kUplinkLabel, {148, 174, 40, 8}, "Uplink:"},
            {Kind::ComboBox, kUplink, {190, 172, 90, 100}, "", style::DropDown},
            {Kind::Static, kGroupLabel, {288, 174, 40, 8}, "Group:"},
            {Kind::Edit, kGroup, {330, 172, 60, 12}},
            {Kind::Static, kNumberLabel, {398, 174, 20, 8}, "N"},
            {Kind::Edit, kNumber, {420, 172, 52, 12}},
            {Kind::Check, kCreationRule, {8, 190, 110, 10}, "Age of &creation: (days)"},
            {Kind::Edit, kCreationDays, {120, 188, 40, 12}},
            {Kind::Check, kReceptionRule, {170, 190, 110, 10}, "Age of &reciption (days)"},
            {Kind::Edit, kReceptionDays, {282, 188, 40, 12}},
            {Kind::Check, kMailLimitRule, {332, 190, 98, 10}, "Ma&x. Number of mails"},
            {Kind::Edit, kMailLimit, {432, 188, 40, 12}},
            {Kind::Check, kCarbonCopy, {8, 206, 110, 10}, "CarbonCopy Area"},
            {Kind::Static, kExtraDaysLabel, {170, 207, 110, 8}, "Extra days unread:"},
            {Kind::Edit, kExtraDays, {282, 204, 40, 12}},

            {Kind::Button, kSet, {8, 226, 56, 14}, "Set"},
            {Kind::Button, kDelete, {68, 226, 56, 14}, "Delete"},
            {Kind::Button, kScan, {128, 226, 56, 14}, "Scan"},
            {Kind::Button, kRenumber, {188, 226, 60, 14}, "Renumber"},
            {Kind::Button, kDefaults, {252, 226, 56, 14}, "Default"},
            {Kind::Button, kMultiple, {312, 226, 104, 14}, "Change multiple  areas"},

            {Kind::Button, kSave, {300, 250, 54, 14}, "Save", style::Default},
            {Kind::Button, kCancel, {358, 250, 54, 14}, "Cancel"},
            {Kind::Button, kHelp, {416, 250, 54, 14}, "Help"},
        },
        dialog_style::Resizable | dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace core
