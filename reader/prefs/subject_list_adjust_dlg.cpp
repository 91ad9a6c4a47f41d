#include "reader/prefs/subject_list_adjust_dlg.h"

#include "core/dialogs/dialog_texts.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/message_box.h"
#include "platform/ui/range_controls.h"
#include "platform/ui/template_registry.h"
#include "reader/prefs/main_window_refresh.h"

namespace reader {
namespace {

namespace ui = platform::ui;
using D = CSubjectListAdjustDlg;

constexpr int kTranslated[] = {D::kRecipientLabel, D::kSubjectLabel, D::kSizeLabel, D::kSave, D::kCancel};
const ui::TemplateRegistration kRegistration{&CSubjectListAdjustDlg::Template, kTranslated};

}  // namespace

CSubjectListAdjustDlg::CSubjectListAdjustDlg() : Dialog(Template())
{
    OnTimer(kTimer, [this] { OnTick(); });
}

bool CSubjectListAdjustDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    m_shown = CurrentSubjectColumns();
    for (const auto& [id, pos] : {std::pair{kRecipient, m_shown.recipient}, std::pair{kSubject, m_shown.subject},
                                  std::pair{kSize, m_shown.size}}) {
        ui::TrackBar bar(*this, id);
        bar.SetRange(0, kMaxPos);
        bar.SetPos(pos);
    }
    SetTimer(kTimer, kTimerMs);
    return true;
}

void CSubjectListAdjustDlg::OnTick()
{
    const SubjectColumns now{ui::TrackBar(*this, kRecipient).Pos(), ui::TrackBar(*this, kSubject).Pos(),
                             ui::TrackBar(*this, kSize).Pos()};
    if (now.recipient == m_shown.recipient && now.subject == m_shown.subject && now.size == m_shown.size)
        return;
    m_shown = now;
    SetSubjectColumns(now);
    RefreshMainWindowDisplay(false);
}

void CSubjectListAdjustDlg::OnOK()
{
    KillTimer(kTimer);
    OnTick();
    const SubjectColumns c = CurrentSubjectColumns();
    core::ProfileWriteInt(core::ProfileSection::Colors, "RecipientPos", c.recipient, false);
    core::ProfileWriteInt(core::ProfileSection::Colors, "SubjectPos", c.subject, false);
    core::ProfileWriteInt(core::ProfileSection::Colors, "SizePos", c.size, false);
    EndDialog(ui::kIdOk);
}

void CSubjectListAdjustDlg::OnCancel()
{
    KillTimer(kTimer);
    LoadSubjectColumns();
    RefreshMainWindowDisplay(false);
    EndDialog(ui::kIdCancel);
}

}  // namespace reader
