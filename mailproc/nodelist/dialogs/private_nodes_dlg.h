#pragma once
// CPrivateNodesDlg: "Additional private nodes", the systems of "addnodes.cfg" that the compiler adds to the index
// beside the lists (name, address, phone and a description that stands as their flags). Save writes the file;
// OK and Cancel close without writing it.

#include "core/config/config_list.h"
#include "platform/ui/dialog.h"

namespace mailproc {

class CPrivateNodesDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kOk = 1,
        kCancel = 2,
        kSave = 3,
        kAdd = 5,
        kSet = 6,
        kDelete = 7,
        kHelp = 9,
        kList = 1002,
        kName = 1076,
        kAddress = 1145,
        kPhone = 1303,
        kDescription = 1068,
        kNameLabel = 1401,
        kAddressLabel = 1402,
        kPhoneLabel = 1403,
        kDescriptionLabel = 1404,
    };
    static constexpr const char* kDialogKey = "IDD_PRIVATE_NODES";
    static constexpr int kHelpTopic = 55;

    explicit CPrivateNodesDlg(platform::ui::Dialog* parent = nullptr);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    const core::CConfigList& Lines() const { return m_lines; }

private:
    std::string ReadLine() const;
    // Fills the list from the lines and selects the row (clamped to the list).
    void FillList(int select);
    void ShowRow(int row);
    void OnAdd();
    void OnSet();
    void OnDelete();
    void OnSave();

    core::CConfigList m_lines;
};

}  // namespace mailproc
