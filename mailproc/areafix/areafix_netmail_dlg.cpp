#include "mailproc/areafix/areafix_netmail_dlg.h"

#include <algorithm>

#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/msgbase/boss_lookup.h"
#include "mailproc/areafix/areafix_mail.h"
#include "mailproc/areafix/areafix_requests.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/code_page.h"

namespace mailproc {

namespace {

namespace ui = platform::ui;
using D = CAreafixNetmailDlg;

constexpr int kTranslated[] = {D::kUplinkLabel, D::kLinkedLabel, D::kRequestLabel, D::kSend, D::kCancel, D::kHelp};
const ui::TemplateRegistration kRegistration{&CAreafixNetmailDlg::Template, kTranslated};

std::string_view TagOfRow(std::string_view row)
{
    return row.substr(0, row.find('\t'));
}

}  // namespace

bool CAreafixNetmailDlg::OnInitDialog()
{
    core::RestoreDialogLayout(Key(), *this, m_layout);
    core::TranslateDialog(*this, Key(), kTranslated);
    On(kUplink, ui::Notify::SelChange, [this] { FillLinked(); });
    On(kLinked, ui::Notify::DoubleClicked, [this] { OnUnlink(); });
    On(kLinked, ui::Notify::RightClicked, [this] { SortLinked(); });
    core::WireHelp(*this, kHelp, kHelpContext);

    const std::string request = AreaTagsOfText(m_selected_text);
    SetText(kRequest, request);
    ui::Edit(*this, kRequest).SetSel(static_cast<int>(request.size()), static_cast<int>(request.size()));

    ui::ComboBox uplinks(*this, kUplink);
    for (const std::string& boss : core::BossListCopy()) {
        const std::string address = core::BossLineField(boss, core::kBossAddress);
        if (!address.empty())
            uplinks.AddString(address);
    }
    const int current = m_mail_address.empty() ? -1 : uplinks.FindStringExact(m_mail_address);
    uplinks.SetCurSel(current >= 0 ? current : 0);
    ui::ListBox(*this, kLinked).SetTabStops({120});
    FillLinked();
    return true;
}

void CAreafixNetmailDlg::FillLinked()
{
    ui::ComboBox uplinks(*this, kUplink);
    const int n = uplinks.CurSel();
    ui::ListBox list(*this, kLinked);
    list.ResetContent();
    if (n < 0)
        return;
    for (const std::string& row : LinkedAreaRows(uplinks.Text(n)))
        list.AddString(row);
}

void CAreafixNetmailDlg::OnUnlink()
{
    ui::ListBox list(*this, kLinked);
    const int n = list.CurSel();
    if (n < 0)
        return;
    SetText(kRequest, WithUnlinkLine(TagOfRow(list.Text(n)), Text(kRequest)));
}

void CAreafixNetmailDlg::SortLinked()
{
    ui::ListBox list(*this, kLinked);
    std::vector<std::string> rows;
    for (int i = 0; i < list.Count(); ++i)
        rows.push_back(list.Text(i));
    std::stable_sort(rows.begin(), rows.end(), [](const std::string& a, const std::string& b) {
        return platform::win::CompareNoCaseAnsi(TagOfRow(a), TagOfRow(b)) < 0;
    });
    list.SetRedraw(false);
    list.ResetContent();
    for (const std::string& row : rows)
        list.AddString(row);
    list.SetRedraw(true);
}

void CAreafixNetmailDlg::OnOK()
{
    const std::string request = Text(kRequest);
    ui::ComboBox uplinks(*this, kUplink);
    const int n = uplinks.CurSel();
    std::string boss;
    if (request.size() < 2 || n < 0 || !core::FindBossLineByAddress(uplinks.Text(n), boss))
        return;
    const std::vector<std::string> lines = RequestLinesOfText(request, BossWantsPlus(boss));
    if (lines.empty())
        return;
    if (WriteAreafixMail(boss, lines) == 0)
        return;
    core::SaveDialogPos(Key(), this);
    EndDialog(ui::kIdOk);
}

void CAreafixNetmailDlg::OnCancel()
{
    core::SaveDialogPos(Key(), this);
    EndDialog(ui::kIdCancel);
}

void CAreafixNetmailDlg::OnSize(int, int)
{
    core::ResizeDialogLayout(*this, m_layout);
}

void CAreafixNetmailDlg::OnPaint(ui::Painter& painter)
{
    core::DrawSizeGrip(*this, painter);
}

}  // namespace mailproc
