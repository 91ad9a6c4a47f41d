#pragma once
// CCostBaseDlg: "Basic Telephone Call Costs", the price table "costbase.cfg" in memory: one line per zone with
// its cost per unit, the windows of weekdays and of the weekend and the currency. Save writes the file, each
// line as its five fields and five empty ones; Cancel reads it back.

#include <string>

#include "core/config/config_list.h"
#include "platform/ui/dialog.h"

namespace mailer {

// The five edited fields, each trimmed, joined by TABs.
std::string CostPriceLine(const std::string& name, const std::string& cost, const std::string& normal,
                          const std::string& weekend, const std::string& currency);
// A line as saved: its first five fields, then five TABs.
std::string SavedCostPriceLine(const std::string& line);

class CCostBaseDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kList = 1002,
        kAdd = 1046,
        kDelete = 1047,
        kSet = 1055,
        kName = 1322,
        kNormal = 1323,
        kWeekend = 1324,
        kCost = 1469,
        kCurrency = 1472,
        kListLabel = 1300,
        kNameLabel = 1301,
        kCostLabel = 1302,
        kNormalLabel = 1303,
        kWeekendLabel = 1304,
        kCurrencyLabel = 1305,
    };
    static constexpr const char* kDialogKey = "IDD_COST_BASE";
    static constexpr int kHelpTopic = 80;
    static constexpr int kHorizontalExtent = 1200;

    explicit CCostBaseDlg(platform::ui::Dialog* parent = nullptr);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void Fill(int select);
    void ShowLine();
    std::string BuiltLine() const;
    int Selected();
    void Publish();

    core::CConfigList m_prices;
};

}  // namespace mailer
