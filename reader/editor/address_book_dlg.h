#pragma once
// "Address Book": the people the user writes to ("adrbook.cfg": name, address, comment with options, nickname).
// It hands the picked entry, or a recipient group, to the editor (AddressBookResult), and leads to the recipient
// lists and the Internet gateway templates.

#include <array>
#include <string>

#include "core/config/config_list.h"
#include "core/dialogs/control_layout.h"
#include "platform/ui/dialog.h"

namespace reader {

inline constexpr const char* kAddressBookFile = "adrbook.cfg";

class CAddressBookDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kUse = 1,
        kCancel = 2,
        kReceiveLists = 4,
        kAdd = 5,
        kSet = 6,
        kDelete = 7,
        kHelp = 9,
        kGate = 10,
        kList = 1035,
        kName = 1076,
        kComment = 1077,
        kNickname = 1078,
        kFido = 1145,
        kCommentLabel = 1242,
        kFidoLabel = 1243,
        kNameLabel = 1244,
        kNicknameLabel = 1302,
        kListLabel = 1303,
        kFrame = 1332,
        kOptionsHint = 1334,
        // the list's context menu
        kSortName = 1495,
        kSortComment = 1496,
        kSortFido = 1497,
    };
    static constexpr int kHelpContext = 28;

    // book: the run's address list; groups: the recipient lists; name and address: the editor's To and address.
    CAddressBookDlg(core::CConfigList& book, core::CConfigList& groups, std::string name, std::string address);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool PreTranslateMouse(const platform::ui::MouseEvent& event) override;
    void OnSize(int client_width, int client_height) override;
    void OnPaint(platform::ui::Painter& painter) override;

private:
    void ShowList(int select);
    void ShowEntry();
    std::string EditedEntry() const;
    void Pick();
    void Sort(int field);

    core::CConfigList& m_book;
    core::CConfigList& m_groups;
    core::CConfigList m_saved;
    std::string m_name, m_address;
    std::array<core::ControlLayout, 21> m_layout;
};

}  // namespace reader
