#include "mailer/freqdlg/tool_wait_dlg.h"

#include "core/dialogs/dialog_texts.h"
#include "platform/ui/template_registry.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

using D = CToolWaitDlg;

constexpr int kTranslated[] = {D::kText, D::kCancel};
const platform::ui::TemplateRegistration kRegistration{&CToolWaitDlg::Template, kTranslated};

}  // namespace

CToolWaitDlg::CToolWaitDlg(std::string start_mark, std::string ready_mark)
    : Dialog(Template()), m_start_mark(std::move(start_mark)), m_ready_mark(std::move(ready_mark))
{
    OnTimer(kTimer, [this] { OnPoll(); });
}

bool CToolWaitDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    SetTimer(kTimer, kPollMs);
    return true;
}

void CToolWaitDlg::OnCancel()
{
    Finish(ToolWaitResult::Cancelled);
}

void CToolWaitDlg::OnPoll()
{
    ++m_looks;
    if (!m_started) {
        if (platform::win::IsFile(m_start_mark)) {
            m_started = true;
            m_looks = 0;
        } else {
            if (m_looks >= kStartLooks)
                Finish(ToolWaitResult::NotStarted);
            return;
        }
    }
    if (platform::win::IsFile(m_ready_mark))
        Finish(ToolWaitResult::Ready);
    else if (m_looks >= kReadyLooks)
        Finish(ToolWaitResult::TimedOut);
}

void CToolWaitDlg::Finish(ToolWaitResult result)
{
    KillTimer(kTimer);
    m_result = result;
    EndDialog(kCancel);
}

}  // namespace mailer
