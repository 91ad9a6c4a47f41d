#pragma once
// "Config carbon copy": the rules of "Carbons.cfg" by which the tosser and the scanner copy mail that holds a
// text into another area, and the two switches for copies of the user's own mails (INT3, INT4). The list shows
// the rules in another column order than the file holds them.

#include <array>
#include <string>
#include <string_view>

#include "platform/ui/dialog.h"

namespace reader {

// The five columns of a rule in the list: search text, ignore case ("+" or " "), not save, copy area, skip
// areas; from a file line (fields: search, ignore case, target area, skip areas, not save), where an ignore-case
// field beginning with 'I' or '+' shows "+".
using CarbonRow = std::array<std::string, 5>;
CarbonRow CarbonRowFromItem(std::string_view item);
// The file line of a row, in file order.
std::string CarbonItemFromRow(const CarbonRow& row);

class CCarbonCfgDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kList = 1035,
        kAdd = 1046,
        kDelete = 1047,
        kIgnoreCase = 1184,
        kSearchText = 1185,
        kTargetArea = 1186,
        kSkipAreas = 1187,
        kOwnNetmail = 1442,
        kOwnEchomail = 1443,
        kNotSave = 1597,
        kRuleFrame = 1765,
        kSearchLabel = 1766,
        kTargetLabel = 1767,
        kSkipLabel = 1768,
        kOwnFrame = 1769,
    };
    static constexpr int kHelpContext = 5;

    CCarbonCfgDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnSelect();
    void OnAdd();
    void OnDelete();
    void AddRow(const CarbonRow& row);
};

}  // namespace reader
