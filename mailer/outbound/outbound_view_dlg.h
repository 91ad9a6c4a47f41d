#pragma once
// COutboundViewDlg: "View outbound systems", the systems with something waiting in the outbound and the kinds of
// what waits; opens the editors for each kind and empties a system's outbound. Rescanned after every action.

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace mailer {

class COutboundViewDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kExit = 1,
        kHelp = 9,
        kSystems = 1002,
        kFileAttach = 1016,
        kMessages = 1017,
        kFileRequests = 1018,
        kTicFiles = 1019,
        kDeleteOutbound = 1021,
        kSystemsLabel = 1300,
        kEditGroup = 1301,
    };
    static constexpr const char* kDialogKey = "IDD_OUTBOUND_VIEW";
    static constexpr int kHelpContext = 52;

    // root: the outbound folder (OutboundPath).
    explicit COutboundViewDlg(std::string root);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The selected system's folder, empty when none is selected.
    const std::string& SelectedFolder() const { return m_selected; }

private:
    void Refresh();
    void OnSelect();
    void OnFileAttach();
    void OnMessages();
    void OnFileRequests();
    void OnTicFiles();
    void OnDeleteOutbound();
    void Close();

    std::string m_root;
    std::vector<std::string> m_lines;
    std::string m_selected;
};

}  // namespace mailer
