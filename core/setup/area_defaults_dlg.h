#pragma once
// The defaults that areas created later take their group and purge settings from ("areadef.cfg").

#include "core/msgbase/area_defaults.h"
#include "platform/ui/dialog.h"

namespace core {

// The 62-byte block of the dialog's texts and checks: the group cut to 29 characters, each number read with
// "%d" from at most 5 characters (0 when it does not read).
AreaDefaults AreaDefaultsFromTexts(std::string_view group, std::string_view mail_limit, std::string_view creation_days,
                                   std::string_view reception_days, std::string_view extra_days, bool mail_limit_rule,
                                   bool creation_rule, bool reception_rule);

class CAreaDefaultsDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kOk = 1,
        kCancel = 2,
        kGroup = 1070,
        kMailLimitRule = 1072,
        kMailLimit = 1073,
        kCreationRule = 1076,
        kReceptionRule = 1077,
        kCreationDays = 1079,
        kReceptionDays = 1080,
        kExtraDays = 1081,
        kGroupLabel = 2701,
        kExtraDaysLabel,
    };

    CAreaDefaultsDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
};

}  // namespace core
