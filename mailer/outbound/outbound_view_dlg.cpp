#include "mailer/outbound/outbound_view_dlg.h"

#include "core/catalog/show_message.h"
#include "core/config/tab_fields.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/util/path_helpers.h"
#include "mailer/outbound/outbound_mail_view_dlg.h"
#include "mailer/outbound/outbound_paths.h"
#include "mailer/outbound/outbound_view.h"
#include "mailer/setup/mailer_dialogs.h"
#include "mailproc/tic/tic_editor_dlg.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = COutboundViewDlg;

constexpr int kTranslated[] = {D::kHelp,         D::kExit,      D::kSystemsLabel,   D::kFileAttach, D::kMessages,
                               D::kFileRequests, D::kEditGroup, D::kDeleteOutbound, D::kTicFiles};
const platform::ui::TemplateRegistration kRegistration{&COutboundViewDlg::Template, kTranslated};

constexpr int kKindButtons[] = {D::kFileAttach, D::kMessages, D::kFileRequests, D::kTicFiles, D::kDeleteOutbound};

std::string Field(std::string_view line, int n)
{
    std::string field;
    (void)core::GetField(line, n, field);
    return field;
}

bool HasKind(std::string_view kinds, std::string_view kind)
{
    return std::string(",").append(kinds).append(",").find(std::string(",").append(kind).append(",")) !=
           std::string::npos;
}

}  // namespace

COutboundViewDlg::COutboundViewDlg(std::string root) : Dialog(Template()), m_root(std::move(root))
{
    On(kSystems, ui::Notify::SelChange, [this] { OnSelect(); });
    On(kFileAttach, ui::Notify::Clicked, [this] { OnFileAttach(); });
    On(kMessages, ui::Notify::Clicked, [this] { OnMessages(); });
    On(kFileRequests, ui::Notify::Clicked, [this] { OnFileRequests(); });
    On(kTicFiles, ui::Notify::Clicked, [this] { OnTicFiles(); });
    On(kDeleteOutbound, ui::Notify::Clicked, [this] { OnDeleteOutbound(); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool COutboundViewDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox list(*this, kSystems);
    list.SetTabStops({100, 270});
    list.SetHorizontalExtent(400);
    Refresh();
    return true;
}

void COutboundViewDlg::OnOK()
{
    Close();
}

void COutboundViewDlg::OnCancel()
{
    Close();
}

void COutboundViewDlg::Close()
{
    m_selected.clear();
    EndDialog(kExit);
}

void COutboundViewDlg::Refresh()
{
    ui::ListBox list(*this, kSystems);
    const int keep = list.CurSel();
    m_lines = ScanOutboundSystems(m_root);
    list.ResetContent();
    for (const std::string& line : m_lines)
        list.AddString(line);
    list.SetCurSel(keep >= 0 && keep < list.Count() ? keep : -1);
    OnSelect();
}

void COutboundViewDlg::OnSelect()
{
    for (const int id : kKindButtons)
        Enable(id, false);
    const int index = ui::ListBox(*this, kSystems).CurSel();
    if (index < 0 || index >= static_cast<int>(m_lines.size())) {
        m_selected.clear();
        return;
    }
    const std::string& line = m_lines[static_cast<std::size_t>(index)];
    m_selected = OutboundSystemFolder(m_root, line);
    const std::string kinds = Field(line, 2);
    Enable(kFileAttach, HasKind(kinds, "TRANSFER"));
    Enable(kMessages, HasKind(kinds, "MAIL"));
    Enable(kFileRequests, HasKind(kinds, "FILEREQ"));
    Enable(kTicFiles, HasKind(kinds, "TIC"));
    Enable(kDeleteOutbound, true);
}

void COutboundViewDlg::OnFileAttach()
{
    if (m_selected.empty())
        return;
    (void)MailerDialogs().Run(kXferFilesEdit, {0, {core::MakePath(m_selected, kXferListName)}});
    Refresh();
}

void COutboundViewDlg::OnMessages()
{
    if (m_selected.empty())
        return;
    COutboundMailViewDlg view(m_selected);
    (void)view.DoModal();
    Refresh();
}

void COutboundViewDlg::OnFileRequests()
{
    if (m_selected.empty())
        return;
    (void)MailerDialogs().Run(kFileRequest, {0, {m_selected}});
    Refresh();
}

void COutboundViewDlg::OnTicFiles()
{
    if (m_selected.empty())
        return;
    (void)platform::win::CreateDirectoryPath(m_selected);
    mailproc::CTicEditorDlg editor(m_selected);
    (void)editor.DoModal();
    Refresh();
}

void COutboundViewDlg::OnDeleteOutbound()
{
    if (m_selected.empty()) {
        ui::MessageBeep();
        return;
    }
    if (core::ShowMessage("DN_ASKFORDELDIR", m_selected) != ui::kIdYes)
        return;
    DeleteOutboundFiles(m_selected);
    Refresh();
}

}  // namespace mailer
