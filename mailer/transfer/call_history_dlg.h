#pragma once
// CCallHistoryDlg: "Incoming/Outgoing History", the call histories in a list: "Incoming Calls" shows
// "inbound.hst", "Outgoing Calls" "outbound.hst", with the last call selected. The window can be sized; Exit
// keeps its place.

#include <array>

#include "core/dialogs/control_layout.h"
#include "platform/ui/dialog.h"

namespace mailer {

class CCallHistoryDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kExit = 1,
        kList = 1035,
        kIncoming = 1485,
        kOutgoing = 1235,
    };
    static constexpr const char* kDialogKey = "IDD_INOUT_HIST";
    static constexpr int kHorizontalExtent = 900;

    CCallHistoryDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(int client_width, int client_height) override;
    void OnPaint(platform::ui::Painter& painter) override;

    void ShowHistory(bool inbound);

private:
    void Close();

    std::array<core::ControlLayout, 5> m_layout;
};

}  // namespace mailer
