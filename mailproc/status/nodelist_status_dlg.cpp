#include "mailproc/status/nodelist_status_dlg.h"

#include <algorithm>

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/grow_layout.h"
#include "core/dialogs/help_topic.h"
#include "core/ui_helpers/window_helpers.h"
#include "mailproc/jobs/job_threads_service.h"
#include "mailproc/nodelist/nodelist_crc.h"
#include "mailproc/status/status_window_line.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/clock.h"

namespace mailproc {

namespace {

namespace ui = platform::ui;
using D = CNodelistStatusDlg;

const int kTranslated[] = {D::kStart, D::kHide, D::kClear, D::kCheck, D::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CNodelistStatusDlg::Template, kTranslated};

}  // namespace

CNodelistStatusDlg::CNodelistStatusDlg()
    : Dialog(Template()), m_layout(core::GrowOneControlLayout(Template(), kLogList, {kHide, kHelp}))
{
    On(kStart, ui::Notify::Clicked, [this] { OnStart(); });
    On(kCheck, ui::Notify::Clicked, [this] { OnCheck(); });
    On(kClear, ui::Notify::Clicked, [this] { ui::ListBox(*this, kLogList).ResetContent(); });
    On(kHide, ui::Notify::Clicked, [this] { ShowStatusWindow(false); });
    core::WireHelp(*this, kHelp, kHelpTopic);
}

bool CNodelistStatusDlg::OnInitDialog()
{
    ui::ListBox(*this, kLogList).SetHorizontalExtent(kLogExtent);
    return true;
}

void CNodelistStatusDlg::AddLine(std::string_view text)
{
    AddStatusWindowLine(*this, kLogList, text.empty() ? std::string_view(" ") : text);
}

void CNodelistStatusDlg::OnStart()
{
    JobThreadsService& jobs = JobThreads();
    if (m_checking.load()) {
        (void)core::ShowMessage("E_NLCCIR");
        return;
    }
    if (jobs.NodelistCompilerRunning() || !jobs.StartNodelistCompiler())
        ui::MessageBeep();
}

void CNodelistStatusDlg::OnCheck()
{
    JobThreadsService& jobs = JobThreads();
    // The check claims the compile job, so that no compile replaces a list while it is read.
    if (!jobs.ClaimJob(Job::NodelistCompiler)) {
        (void)core::ShowMessage("E_NLCTR");
        return;
    }
    Enable(kStart, false);
    m_checking = true;
    (void)(check_nodelists ? check_nodelists() : CheckNodelists());
    m_checking = false;
    Enable(kStart, true);
    jobs.ReleaseJob(Job::NodelistCompiler);
}

void CNodelistStatusDlg::ShowStatusWindow(bool show)
{
    ShowWindow(show);
    if (visibility_changed)
        visibility_changed(show);
}

void CNodelistStatusDlg::OnCancel()
{
    ShowStatusWindow(false);  // the window is never closed, only hidden
}

bool CNodelistStatusDlg::PreTranslateKey(const ui::KeyEvent& event)
{
    if (event.down && (event.mods & ui::mod::Ctrl) && event.key == '4') {
        ShowStatusWindow(false);
        return true;
    }
    if (core::HandleFunctionKey(event))
        return true;
    return Dialog::PreTranslateKey(event);
}

void CNodelistStatusDlg::Localize()
{
    core::TranslateDialog(*this, kDialogKey, kTranslated);
    core::RestoreDialogLayout(kDialogKey, *this, m_layout);
}

void CNodelistStatusDlg::SaveWindowPos()
{
    core::SaveDialogPos(kDialogKey, this);
}

void CNodelistStatusDlg::OnSize(int, int)
{
    core::ResizeDialogLayout(*this, m_layout);
}

void CNodelistStatusDlg::OnPaint(ui::Painter& painter)
{
    core::DrawSizeGrip(*this, painter);
}

}  // namespace mailproc
