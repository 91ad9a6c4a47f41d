#pragma once
// COutboundMailViewDlg: "Outbound-Mail View" of one system folder: its packets, the mails in the chosen one and
// the chosen mail's text; deletes a mail or a packet. A waiting bundle is unpacked on opening and the packets
// are packed again on closing.

#include <array>
#include <string>
#include <vector>

#include "core/dialogs/control_layout.h"
#include "platform/ui/dialog.h"

namespace mailer {

class COutboundMailViewDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kExit = 2,
        kHelp = 9,
        kText = 1000,
        kDeleteMail = 1047,
        kDeletePacket = 1048,
        kPacketsLabel = 1242,
        kMailsLabel = 1243,
        kTextLabel = 1247,
        kPackets = 1305,
        kMails = 1306,
    };
    static constexpr const char* kDialogKey = "IDD_OUTBOUND_MAIL_VIEW";
    static constexpr int kHelpContext = 12;

    explicit COutboundMailViewDlg(std::string directory);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(int client_width, int client_height) override;
    void OnPaint(platform::ui::Painter& painter) override;

private:
    void Wire();  // the handlers, registered by the constructor
    void FillPackets();
    void FillMails();
    void ShowMail();
    std::string PacketPath() const;
    void OnDeleteMail();
    void OnDeletePacket();
    void Close();

    std::string m_directory;
    std::vector<std::string> m_rows;  // of the packet shown, OEM as packed
    std::array<core::ControlLayout, 7> m_layout;
};

}  // namespace mailer
