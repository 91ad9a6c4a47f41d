#pragma once
// "Recipient address lists": the groups of "receiver.cfg" and their members. A double click on a group chooses
// it for the editor's To field.

#include <array>
#include <string>

#include "core/config/config_list.h"
#include "core/dialogs/control_layout.h"
#include "platform/ui/dialog.h"

namespace reader {

class CRecipientListDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kGroups = 1002,
        kMembers = 1003,
        kImport = 1128,
        kDeleteGroup = 1319,
        kDeleteMember = 1320,
        kAddMember = 1321,
        kName = 1322,
        kFido = 1323,
        kNameLabel = 1324,
        kFidoLabel = 1325,
        kGroupName = 1326,
        kAddGroup = 1327,
        kGroupNameLabel = 1328,
        kGroupsLabel = 1242,
        kMembersLabel = 1243,
    };
    static constexpr int kHelpContext = 63;

    // groups: the run's recipient lists, edited in place and written to "receiver.cfg".
    explicit CRecipientListDlg(core::CConfigList& groups);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(int client_width, int client_height) override;
    void OnPaint(platform::ui::Painter& painter) override;

    // The group chosen by a double click; empty when none was.
    const std::string& ChosenGroup() const { return m_chosen; }

private:
    void ShowGroups(int select);
    void ShowMembers();
    int SelectedGroup();
    void RebuildGroup();
    bool AddMember(const std::string& name, const std::string& address);
    void OnAddGroup();
    void OnDeleteGroup();
    void OnAddMember();
    void OnDeleteMember();
    void OnImport();
    void OnChoose();

    core::CConfigList& m_groups;
    std::string m_chosen;
    std::array<core::ControlLayout, 19> m_layout;
};

}  // namespace reader
