#pragma once
// CEchoFilelistDlg: the bosses with their echo lists. Per boss the areas it offers, marked "O" when linked to it
// here and "X" when linked to another boss; a double click changes a mark, and the changes, a complete order or
// a list made by hand go to the boss's areafix as a netmail. The dialog also asks a boss for a fresh echo list by
// file request.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/config/config_list.h"
#include "mailproc/areafix/echo_list.h"
#include "platform/ui/dialog.h"

namespace mailproc {

// The state shown for a boss's echo list file: field 7 when the file is in the utility folder, else "Not found",
// or "Not configured" when field 7 has 2 characters or fewer.
std::string EchoListFileState(const std::string& boss_line);

// The area order dialog: the lines of a hand-made order, or nothing when it was left without one; the program
// sets the reader's at start. Without one Manual Order sends nothing.
using AreaOrderRunner = std::function<std::optional<std::vector<std::string>>(const std::string& boss_address)>;
void SetAreaOrderRunner(AreaOrderRunner runner);

class CEchoFilelistDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kExit = 1,
        kHelp = 9,
        kRequestList = 1016,
        kSendChanges = 1017,
        kSendComplete = 1018,
        kManualOrder = 1019,
        kAreaSetup = 1034,
        kEchoList = 1186,
        kBossList = 1187,
        kBossSetup = 1188,
        kBossLabel = 1242,
        kEchoLabel = 1243,
        kHintLabel = 1244,
    };
    static constexpr const char* kDialogKey = "IDD_ECHO_FILELIST";
    static constexpr int kHelpContext = 30;

    CEchoFilelistDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;

    const EchoList& List() const { return m_list; }

private:
    void FillBosses();
    void SelectBoss();
    void ShowEntries();
    void OnToggle();
    void OnSendChanges();
    void OnSendComplete();
    void OnManualOrder();
    void OnRequestList();
    void OnBossSetup();
    void OnAreaSetup();
    // The selected boss line; false (nothing) without one.
    bool SelectedBoss(std::string& line) const;
    // Unlinks the order's tags here, then writes the mail for the selected boss.
    void Send(const AreafixOrder& order);

    core::CConfigList m_bosses;
    std::string m_boss_address;
    EchoList m_list;
};

}  // namespace mailproc
