// The multiple-change dialog's template: data only.
#include "core/setup/area_multiple_dlg.h"

namespace core {

const platform::ui::DialogTemplate& CAreaMultipleDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{201,
                                  "Change for multiple areas:",
                                  "IDD_CFG_AREA_MULTIPLE",
                                  {0, 0, 250, 200},
                                  {
                                      {Kind::Static, kGroupLabel, {8, 10, 60, 8}, "Group:"},
                                      {Kind::ComboBox, kGroup, {70, 8, 100, 100}, "", style::DropList},
                                      {Kind::Check, kChangeUplink, {8, 28, 100, 10}, "Uplink"},
                                      {Kind::ComboBox, kUplink, {120, 26, 120, 100}, "", style::DropList},
                                      {Kind::Check, kChangeAka, {8, 44, 100, 10}, "AKA"},
                                      {Kind::Edit, kAka, {120, 42, 120, 12}},
                                      {Kind::Check, kChangeMailLimitRule, {8, 60, 100, 10}, "Mail limit rule"},
                                      {Kind::Check, kMailLimitRule, {120, 60, 120, 10}, "Ma&x. Number of mails"},
                                      {Kind::Check, kChangeMailLimit, {8, 76, 100, 10}, "Mail limit"},
                                      {Kind::Edit, kMailLimit, {120, 74, 50, 12}},
                                      {Kind::Check, kChangeCreationRule, {8, 92, 110, 10}, "Creation age rule"},
                                      {Kind::Check, kCreationRule, {120, 92, 120, 10}, "Age of &creation: (days)"},
                                      {Kind::Check, kChangeCreationDays, {8, 108, 100, 10}, "Creation age"},
                                      {Kind::Edit, kCreationDays, {120, 106, 50, 12}},
                                      {Kind::Check, kChangeReceptionRule, {8, 124, 110, 10}, "Reception age rule"},
                                      {Kind::Check, kReceptionRule, {120, 124, 120, 10}, "Age of &reciption (days)"},
                                      {Kind::Check, kChangeReceptionDays, {8, 140, 100, 10}, "Reception age"},
                                      {Kind::Edit, kReceptionDays, {120, 138, 50, 12}},
                                      {Kind::Check, kChangeExtraDays, {8, 156, 100, 10}, "Extra days unread"},
                                      {Kind::Edit, kExtraDays, {120, 154, 50, 12}},
                                      {Kind::Button, kOk, {8, 178, 110, 14}, "Change specified items", style::Default},
                                      {Kind::Button, kCancel, {126, 178, 54, 14}, "Cancel"},
                                      {Kind::Button, kHelp, {186, 178, 54, 14}, "Help"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace core
