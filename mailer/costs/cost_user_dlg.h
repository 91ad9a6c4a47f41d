#pragma once
// CCostUserDlg: "Distance Selection (for cost calculation)", the zone table "costuser.cfg" in memory: the
// dialled-number prefixes with their zones, the switch of cost accounting and the connect offset. Save
// refuses a zone without a price line and writes the file; Cancel reads it back. The window can be sized and
// keeps its place.

#include <string>
#include <vector>

#include "core/config/config_list.h"
#include "core/dialogs/control_layout.h"
#include "platform/ui/dialog.h"

namespace mailer {

// The first zone of the table without a line of that name (exactly, case counts) in the price table; empty
// when every zone has one. Sets found.
std::string ZoneWithoutPrice(const core::CConfigList& zones, const core::CConfigList& prices, bool& found);

class CCostUserDlg : public platform::ui::Dialog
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
        kNumber = 1285,
        kEnable = 1441,
        kBaseCosts = 1473,
        kZone = 1474,
        kOffset = 1483,
        kNumberLabel = 1486,
        kOffsetLabel = 1487,
    };
    static constexpr const char* kDialogKey = "IDD_COST_USER";
    static constexpr int kHelpTopic = 80;

    CCostUserDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(int client_width, int client_height) override;
    void OnPaint(platform::ui::Painter& painter) override;

private:
    void FillZones();
    void Fill(int select);
    void ShowLine();
    std::string BuiltLine();
    int Selected();
    void Publish();

    core::CConfigList m_zones;
    std::vector<core::ControlLayout> m_layout;
};

}  // namespace mailer
