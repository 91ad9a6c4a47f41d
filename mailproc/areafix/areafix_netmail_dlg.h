#pragma once
// CAreafixNetmailDlg: a free areafix request to an uplink. The request text starts with the area tags of the text
// selected in the shown mail; the areas linked to the chosen uplink are listed, and a double click on one adds
// its unlink line. Send request writes the areafix mail for that uplink's boss line.

#include <array>
#include <string>

#include "core/dialogs/control_layout.h"
#include "platform/ui/dialog.h"

namespace mailproc {

class CAreafixNetmailDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSend = 1,
        kCancel = 2,
        kHelp = 9,
        kRequest = 1000,
        kLinked = 1002,
        kUplink = 1648,
        kUplinkLabel = 1649,
        kLinkedLabel = 1650,
        kRequestLabel = 1651,
    };
    static constexpr const char* kDialogKey = "IDD_VALUE_AREAFIX";
    static constexpr int kHelpContext = 87;

    // The text selected in the shown mail (CR LF lines) and the address of the shown mail's system, whose boss
    // is chosen first when it is one.
    CAreafixNetmailDlg(std::string selected_text, std::string mail_address);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    // Send request.
    void OnOK() override;
    void OnCancel() override;
    void OnSize(int client_width, int client_height) override;
    void OnPaint(platform::ui::Painter& painter) override;

private:
    void FillLinked();
    void OnUnlink();
    void SortLinked();

    std::string m_selected_text;
    std::string m_mail_address;
    std::array<core::ControlLayout, 10> m_layout;
};

}  // namespace mailproc
