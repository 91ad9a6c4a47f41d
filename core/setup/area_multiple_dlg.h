#pragma once
// Changing chosen settings of all areas of one group at once, on the area dialog's rows; nothing is stored
// before the area dialog's OK.

#include "platform/ui/dialog.h"

namespace core {

class CAreaCfgDlg;

class CAreaMultipleDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kOk = 1,
        kCancel = 2,
        kHelp = 9,
        kAka = 1069,
        kMailLimitRule = 1072,
        kMailLimit = 1073,
        kUplink = 1074,
        kCreationRule = 1076,
        kReceptionRule = 1077,
        kCreationDays = 1078,
        kReceptionDays = 1079,
        kChangeAka = 1279,
        kChangeUplink = 1286,
        kChangeMailLimitRule = 1287,
        kChangeCreationRule = 1288,
        kChangeReceptionRule = 1289,
        kChangeMailLimit = 1290,
        kChangeCreationDays = 1291,
        kChangeReceptionDays = 1292,
        kChangeExtraDays = 1293,
        kExtraDays = 1294,
        kGroup = 1296,
        kGroupLabel = 2801,
    };
    static constexpr int kHelpContext = 56;

    // Each change check and the value control it enables.
    struct Item
    {
        int check;
        int value;
    };
    static constexpr Item kItems[] = {
        {kChangeUplink, kUplink},
        {kChangeAka, kAka},
        {kChangeMailLimitRule, kMailLimitRule},
        {kChangeMailLimit, kMailLimit},
        {kChangeCreationRule, kCreationRule},
        {kChangeCreationDays, kCreationDays},
        {kChangeReceptionRule, kReceptionRule},
        {kChangeReceptionDays, kReceptionDays},
        {kChangeExtraDays, kExtraDays},
    };

    explicit CAreaMultipleDlg(CAreaCfgDlg& areas);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    CAreaCfgDlg& m_areas;
};

}  // namespace core
