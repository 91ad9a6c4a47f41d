#include "mailproc/status/purge_status_dlg.h"

#include <algorithm>

#include "core/catalog/catalog_format.h"
#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/grow_layout.h"
#include "core/dialogs/help_topic.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/area_purge.h"
#include "core/settings/profile_settings.h"
#include "core/ui_helpers/window_helpers.h"
#include "mailproc/jobs/job_threads_service.h"
#include "mailproc/jobs/purge_status_service.h"
#include "mailproc/status/status_window_line.h"
#include "platform/ui/list_box.h"
#include "platform/ui/range_controls.h"
#include "platform/ui/template_registry.h"
#include "platform/win/clock.h"

namespace mailproc {

namespace {

namespace ui = platform::ui;
using D = CPurgeStatusDlg;

const int kTranslated[] = {D::kStart,
                           D::kHide,
                           D::kAreasLabel,
                           D::kMailsTotalLabel,
                           D::kMailsRemovedLabel,
                           D::kBytesSavedLabel,
                           D::kBytesTotalLabel,
                           D::kNotProcAsaved,
                           D::kClear,
                           D::kHelp,
                           D::kDeleteSeenBy};
const platform::ui::TemplateRegistration kRegistration{&CPurgeStatusDlg::Template, kTranslated};

}  // namespace

std::string FormatPurgeAreas(int current, int total)
{
    const core::CatalogArg args[] = {current, total};
    return core::FormatCatalogText(core::LangText2("%d of %d", "%d из %d"), args).value_or("");
}

CPurgeStatusDlg::CPurgeStatusDlg()
    : Dialog(Template()), m_layout(core::GrowOneControlLayout(Template(), kLogList, {kHide, kHelp}))
{
    On(kNotProcAsaved, ui::Notify::Clicked, [this] {
        core::ProfileWriteInt(core::ProfileSection::Purger, "NotProcAsaved", GetCheck(kNotProcAsaved) ? 1 : 0, false);
    });
    On(kDeleteSeenBy, ui::Notify::Clicked, [this] {
        core::ProfileWriteInt(core::ProfileSection::Purger, "DeleteSeenBy", GetCheck(kDeleteSeenBy) ? 1 : 0, false);
    });
    On(kStart, ui::Notify::Clicked, [this] { OnStart(); });
    On(kClear, ui::Notify::Clicked, [this] { OnClear(); });
    On(kHide, ui::Notify::Clicked, [this] { ShowStatusWindow(false); });
    core::WireHelp(*this, kHelp, kHelpTopic);
}

bool CPurgeStatusDlg::OnInitDialog()
{
    SetCheck(kNotProcAsaved, core::ProfileGetInt(core::ProfileSection::Purger, "NotProcAsaved", 0) != 0);
    SetCheck(kDeleteSeenBy, core::ProfileGetInt(core::ProfileSection::Purger, "DeleteSeenBy", 0) != 0);
    return true;
}

void CPurgeStatusDlg::AddLine(std::string_view text)
{
    AddStatusWindowLine(*this, kLogList, text);
}

void CPurgeStatusDlg::RefreshStatus()
{
    const PurgeProgress progress = GetPurgeProgress();
    const core::PurgeTotals& totals = core::DbPurgeTotals();
    SetText(kAreas, FormatPurgeAreas(progress.current, progress.total));
    SetText(kMailsTotal, std::to_string(totals.mails_examined.load()));
    SetText(kMailsRemoved, std::to_string(totals.mails_dropped.load()));
    SetText(kBytesTotal, std::to_string(totals.bytes_before.load()));
    SetText(kBytesSaved, std::to_string(totals.bytes_dropped.load()));
    ui::ProgressBar bar(*this, kProgress);
    bar.SetRange(0, progress.total);
    bar.SetPos(progress.current);
}

void CPurgeStatusDlg::OnStart()
{
    JobThreads().StartPurger();
}

void CPurgeStatusDlg::OnClear()
{
    ui::ListBox(*this, kLogList).ResetContent();
    for (const int id : {kMailsTotal, kMailsRemoved, kBytesTotal, kBytesSaved, kAreas})
        SetText(id, "");
    ui::ProgressBar(*this, kProgress).SetPos(0);
}

void CPurgeStatusDlg::ShowStatusWindow(bool show)
{
    if (!show) {
        m_hidden_rect = WindowRect();
        m_hidden_by_user = true;
    } else {
        m_hidden_by_user = false;
        if (m_hidden_rect.Width() > 0 && m_hidden_rect.Height() > 0)
            MoveWindow(m_hidden_rect, false);
    }
    ShowWindow(show);
    if (visibility_changed)
        visibility_changed(show);
}

void CPurgeStatusDlg::OnCancel()
{
    ShowStatusWindow(false);  // the window is never closed, only hidden
}

bool CPurgeStatusDlg::PreTranslateKey(const ui::KeyEvent& event)
{
    if (event.down && (event.mods & ui::mod::Ctrl) && event.key == '3') {
        ShowStatusWindow(false);
        return true;
    }
    if (core::HandleFunctionKey(event))
        return true;
    return Dialog::PreTranslateKey(event);
}

void CPurgeStatusDlg::Localize()
{
    core::TranslateDialog(*this, kDialogKey, kTranslated);
    core::RestoreDialogLayout(kDialogKey, *this, m_layout);
}

void CPurgeStatusDlg::SaveWindowPos()
{
    core::SaveDialogPos(kDialogKey, this);
}

void CPurgeStatusDlg::OnSize(int, int)
{
    core::ResizeDialogLayout(*this, m_layout);
}

void CPurgeStatusDlg::OnPaint(ui::Painter& painter)
{
    core::DrawSizeGrip(*this, painter);
}

}  // namespace mailproc
