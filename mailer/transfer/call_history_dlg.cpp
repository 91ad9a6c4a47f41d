#include "mailer/transfer/call_history_dlg.h"

#include "core/config/config_list.h"
#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "mailer/transfer/call_history.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CCallHistoryDlg;

constexpr int kTranslated[] = {D::kIncoming, D::kOutgoing, D::kExit};
const ui::TemplateRegistration kRegistration{&CCallHistoryDlg::Template, kTranslated};

}  // namespace

bool CCallHistoryDlg::OnInitDialog()
{
    core::RestoreDialogLayout(Key(), *this, m_layout);
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox list(*this, kList);
    list.SetTabStops({70, 150, 230, 320});
    list.SetHorizontalExtent(kHorizontalExtent);
    return true;
}

void CCallHistoryDlg::ShowHistory(bool inbound)
{
    core::CConfigList history;
    (void)history.LoadList(CallHistoryPath(inbound), 0);
    ui::ListBox list(*this, kList);
    list.SetRedraw(false);
    list.ResetContent();
    for (const std::string& line : history)
        list.AddString(line);
    list.SetRedraw(true);
    list.SetCurSel(list.Count() - 1);
}

void CCallHistoryDlg::Close()
{
    core::SaveDialogPos(Key(), this);
    EndDialog(ui::kIdOk);
}

void CCallHistoryDlg::OnOK()
{
    Close();
}

void CCallHistoryDlg::OnCancel()
{
    Close();
}

void CCallHistoryDlg::OnSize(int, int)
{
    core::ResizeDialogLayout(*this, m_layout);
}

void CCallHistoryDlg::OnPaint(ui::Painter& painter)
{
    core::DrawSizeGrip(*this, painter);
}

}  // namespace mailer
