// The new-area defaults' template: data only.
#include "core/setup/area_defaults_dlg.h"

namespace core {

const platform::ui::DialogTemplate& CAreaDefaultsDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{180,
                                  "New Area Defaults",
                                  "IDD_AREA_DEFAULTS",
                                  {0, 0, 220, 124},
                                  {
                                      {Kind::Static, kGroupLabel, {8, 10, 100, 8}, "Group:"},
                                      {Kind::Edit, kGroup, {110, 8, 102, 12}},
                                      {Kind::Check, kMailLimitRule, {8, 28, 100, 10}, "Ma&x. Number of mails"},
                                      {Kind::Edit, kMailLimit, {110, 26, 40, 12}},
                                      {Kind::Check, kCreationRule, {8, 46, 100, 10}, "Age of &creation: (days)"},
                                      {Kind::Edit, kCreationDays, {110, 44, 40, 12}},
                                      {Kind::Check, kReceptionRule, {8, 64, 100, 10}, "Age of &reciption (days)"},
                                      {Kind::Edit, kReceptionDays, {110, 62, 40, 12}},
                                      {Kind::Static, kExtraDaysLabel, {8, 82, 100, 8}, "Extra days unread:"},
                                      {Kind::Edit, kExtraDays, {110, 80, 40, 12}},
                                      {Kind::Button, kOk, {100, 102, 54, 14}, "OK", style::Default},
                                      {Kind::Button, kCancel, {158, 102, 54, 14}, "Cancel"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace core
