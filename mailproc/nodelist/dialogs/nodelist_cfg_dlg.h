#pragma once
// CNodelistCfgDlg: "Nodelist Configuration", the setup of the lists the compiler reads ("nodelist.cfg") and of the
// dialling and exclusion keys of section Prefixes. From it the telephone number translations and the private
// nodes are set up. Save writes the keys and the list; Cancel reads the list again from its file.

#include <vector>

#include "core/config/config_list.h"
#include "core/dialogs/control_layout.h"
#include "mailproc/nodelist/dialogs/nodelist_setup_rules.h"
#include "platform/ui/dialog.h"

namespace mailproc {

class CNodelistCfgDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kPrivateNodes = 3,
        kTelTrans = 4,
        kHelp = 9,
        kList = 1035,
        kDescription = 1154,
        kListName = 1155,
        kDiffName = 1156,
        kZone = 1227,
        kPointlist = 1226,
        kCountryPref = 1157,
        kCountryRepl = 1079,
        kCityPref = 1153,
        kInternatPref = 1158,
        kExclude = 1352,
        kAdd = 1046,
        kSet = 1055,
        kDelete = 1047,
        // Labels and frames.
        kDescriptionLabel = 1401,
        kListNameLabel = 1402,
        kDiffNameLabel = 1403,
        kZoneLabel = 1404,
        kCountryPrefLabel = 1405,
        kCountryReplLabel = 1406,
        kCityPrefLabel = 1407,
        kInternatPrefLabel = 1408,
        kExcludeLabel = 1409,
        kListFrame = 1410,
        kDialFrame = 1411,
    };
    static constexpr const char* kDialogKey = "IDD_CFG_NODELIST";
    static constexpr int kHelpTopic = 31;

    CNodelistCfgDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(int client_width, int client_height) override;
    void OnPaint(platform::ui::Painter& painter) override;

    // The lines as the dialog holds them.
    const core::CConfigList& Lines() const { return m_lines; }

private:
    NodelistCfgFields ReadFields() const;
    void ShowRow(int row);
    void AppendRow(const std::string& line);
    void SetRow(int row, const std::string& line);
    void Select(int row);
    int Selected();
    void OnAdd();
    void OnSet();
    void OnDelete();

    core::CConfigList m_lines;
    std::vector<core::ControlLayout> m_layout;
};

}  // namespace mailproc
