#pragma once
// "Kludges proccessing": the extra kludge lines that every new mail gets, the kludges the display hides in
// the selective mode, and which mode hides them.

#include <string_view>

#include "core/config/config_list.h"
#include "platform/ui/dialog.h"

namespace reader {

// Appends the trimmed name unless it is empty or the list holds it already in any case; true when added.
bool AddKludgeName(core::CConfigList& list, std::string_view name);

class CKludgesCfgDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kExtraList = 1035,
        kHiddenList = 1196,
        kHideAll = 1560,
        kHideSelected = 1561,
        kAddExtra = 1681,
        kAddHidden = 1682,
        kDeleteExtra = 1683,
        kDeleteHidden = 1684,
        kExtraName = 1685,
        kHiddenName = 1686,
        kExtraLabel = 1780,
        kHiddenLabel = 1781,
    };
    static constexpr int kHelpContext = 15;

    CKludgesCfgDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void Show(int list_id, const core::CConfigList& names);
    void OnAdd(core::CConfigList& names, int edit_id, int list_id);
    void OnDelete(core::CConfigList& names, int list_id);

    core::CConfigList m_extra;
    core::CConfigList m_hidden;
};

}  // namespace reader
