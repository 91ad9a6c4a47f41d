#include "mailer/outbound/outbound_mail_view_dlg.h"

#include <algorithm>

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/util/path_helpers.h"
#include "mailer/outbound/outbound_view.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
namespace pw = platform::win;
using D = COutboundMailViewDlg;

constexpr int kTranslated[] = {D::kExit,       D::kHelp,      D::kDeleteMail,  D::kPacketsLabel,
                               D::kMailsLabel, D::kTextLabel, D::kDeletePacket};
const platform::ui::TemplateRegistration kRegistration{&COutboundMailViewDlg::Template, kTranslated};

}  // namespace

void COutboundMailViewDlg::Wire()
{
    On(kPackets, ui::Notify::SelChange, [this] { FillMails(); });
    On(kMails, ui::Notify::SelChange, [this] { ShowMail(); });
    On(kDeleteMail, ui::Notify::Clicked, [this] { OnDeleteMail(); });
    On(kDeletePacket, ui::Notify::Clicked, [this] { OnDeletePacket(); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool COutboundMailViewDlg::OnInitDialog()
{
    core::RestoreDialogLayout(Key(), *this, m_layout);
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox mails(*this, kMails);
    mails.SetTabStops({70, 160});
    mails.SetHorizontalExtent(1000);
    (void)UnpackWaitingBundle(m_directory);
    FillPackets();
    SetFocus(kMails);
    return false;
}

void COutboundMailViewDlg::OnOK()
{
    Close();
}

void COutboundMailViewDlg::OnCancel()
{
    Close();
}

void COutboundMailViewDlg::Close()
{
    core::SaveDialogPos(Key(), this);
    (void)RepackOutbound(m_directory);
    EndDialog(kExit);
}

void COutboundMailViewDlg::OnSize(int, int)
{
    core::ResizeDialogLayout(*this, m_layout);
}

void COutboundMailViewDlg::OnPaint(ui::Painter& painter)
{
    core::DrawSizeGrip(*this, painter);
}

std::string COutboundMailViewDlg::PacketPath() const
{
    ui::ListBox packets(const_cast<COutboundMailViewDlg&>(*this), kPackets);
    const int index = packets.CurSel();
    return index < 0 ? std::string() : core::MakePath(m_directory, packets.Text(index));
}

void COutboundMailViewDlg::FillPackets()
{
    std::vector<std::string> names;
    for (const pw::FoundFile& found : pw::FindFiles(core::MakePath(m_directory, "*.pkt")))
        if (!found.is_directory)
            names.push_back(found.name);
    std::sort(names.begin(), names.end());
    ui::ListBox packets(*this, kPackets);
    packets.ResetContent();
    for (const std::string& name : names)
        packets.AddString(name);
    packets.SetCurSel(names.empty() ? -1 : 0);
    FillMails();
}

void COutboundMailViewDlg::FillMails()
{
    ui::ListBox mails(*this, kMails);
    mails.ResetContent();
    m_rows.clear();
    const std::string path = PacketPath();
    if (!path.empty()) {
        if (!ListPacketMails(path, m_rows))
            (void)core::ShowMessage("E_ANOPKT", path);
        for (const std::string& row : m_rows)
            mails.AddString(pw::OemToAnsi(row));
    }
    mails.SetCurSel(m_rows.empty() ? -1 : 0);
    ShowMail();
}

void COutboundMailViewDlg::ShowMail()
{
    const int index = ui::ListBox(*this, kMails).CurSel();
    std::string text;
    if (index >= 0 && index < static_cast<int>(m_rows.size()) &&
        !ReadMailViewText(PacketPath(), m_rows[static_cast<std::size_t>(index)], text))
        (void)core::ShowMessage("E_FTOPKT");
    SetText(kText, pw::OemToAnsi(text));
    Enable(kDeleteMail, index >= 0);
    Enable(kDeletePacket, !PacketPath().empty());
}

void COutboundMailViewDlg::OnDeleteMail()
{
    const int index = ui::ListBox(*this, kMails).CurSel();
    const std::string path = PacketPath();
    if (index < 0 || index >= static_cast<int>(m_rows.size()) || path.empty())
        return;
    if (core::ShowMessage("DN_DYRWDTM") != ui::kIdYes)
        return;
    switch (DeletePacketMail(path, m_rows[static_cast<std::size_t>(index)], m_rows.size() == 1)) {
    case MailDeleteResult::PacketDeleted: FillPackets(); return;
    case MailDeleteResult::Deleted: break;
    case MailDeleteResult::CannotOpen:
    case MailDeleteResult::BadRow: (void)core::ShowMessage("E_EORPF"); break;
    case MailDeleteResult::WriteFailed: (void)core::ShowMessage(m_rows.size() == 1 ? "E_CANMODOPF" : "E_WOWTPF"); break;
    }
    FillMails();
}

void COutboundMailViewDlg::OnDeletePacket()
{
    const std::string path = PacketPath();
    if (path.empty() || core::ShowMessage("DN_DYRWDTPKT") != ui::kIdYes)
        return;
    (void)pw::DeleteFile(path);
    FillPackets();
}

}  // namespace mailer
