#pragma once
// The area configuration: one row per area beside a form. Set, Delete, Scan and Renumber change the dialog's
// rows only; OK applies them to the area list in one step and saves it once; Cancel leaves the list as the
// other jobs have it, areas they created meanwhile included.

#include <functional>
#include <string>
#include <vector>

#include "core/dialogs/control_layout.h"
#include "core/setup/area_rows.h"
#include "platform/ui/dialog.h"

namespace core {

class CAreaCfgDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kList = 1002,
        kScan = 1016,
        kDefaults = 1043,
        kSet = 1046,
        kDelete = 1047,
        kTag = 1067,
        kDescription = 1068,
        kAka = 1069,
        kGroup = 1070,
        kNumber = 1071,
        kMailLimitRule = 1072,
        kMailLimit = 1073,
        kCreationRule = 1076,
        kReceptionRule = 1077,
        kCreationDays = 1078,
        kReceptionDays = 1079,
        kExtraDays = 1081,
        kCarbonCopy = 1229,
        kUplink = 1648,
        kRenumber = 1696,
        kMultiple = 2048,
        kTagLabel = 2601,
        kDescriptionLabel,
        kAkaLabel,
        kUplinkLabel,
        kGroupLabel,
        kMailLimitLabel,
        kExtraDaysLabel,
        kNumberLabel,
    };
    static constexpr int kHelpContext = 29;

    CAreaCfgDlg();
    ~CAreaCfgDlg() override;
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(int client_width, int client_height) override;
    void OnPaint(platform::ui::Painter& painter) override;

    // The rows in list order; the multiple-change dialog changes them and then calls ShowRows.
    std::vector<AreaRow>& Rows() { return m_rows; }
    void ShowRows(int select);

private:
    void FillForm(int row);
    AreaRow FormRow() const;
    int SelectedRow() const;
    void OnSet();
    void OnDelete();
    void OnScan();
    void OnRenumber();
    void OnDefaults();
    void OnMultiple();
    bool BaseNameInUse(const std::string& name, int except_row) const;
    void Close(int result);

    std::vector<AreaRow> m_rows;
    std::vector<std::string> m_keys;  // per row: the base name it had when the dialog opened; empty when new
    std::vector<ControlLayout> m_layout;
};

// The dialog while it is open (null otherwise), and whether it is open; set on the user-interface thread.
CAreaCfgDlg* OpenAreaDialog();
bool AreaDialogOpen();

// Whether the purger or the tosser runs: those jobs install the test; without one, none runs.
void SetAreaJobsRunningTest(std::function<bool()> test);

}  // namespace core
