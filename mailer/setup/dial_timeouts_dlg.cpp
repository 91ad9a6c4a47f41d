#include "mailer/setup/dial_timeouts_dlg.h"

#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/lines/line_lists.h"
#include "core/settings/profile_settings.h"
#include "mailer/setup/dial_break_dlg.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/template_registry.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CDialTimeoutsDlg;

constexpr int kTranslated[] = {D::kTriesLabel, D::kWaitLabel, D::kLoopsLabel, D::kDialBreak,
                               D::kSave,       D::kCancel,    D::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CDialTimeoutsDlg::Template, kTranslated};

struct TimeoutField
{
    int id;
    const char* key;
    const char* fallback;
    int limit;
};
constexpr TimeoutField kFields[] = {
    {D::kTries, "TryCounter", "999", 3},
    {D::kWait, "WaitTime", "3", 6},
    {D::kLoops, "LoopCounter", "100", 3},
};

}  // namespace

CDialTimeoutsDlg::CDialTimeoutsDlg() : Dialog(Template())
{
    On(kDialBreak, ui::Notify::Clicked, [this] {
        CDialBreakDlg dialog(this);
        (void)dialog.DoModal();
    });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CDialTimeoutsDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    for (const TimeoutField& f : kFields) {
        ui::Edit(*this, f.id).LimitText(f.limit);
        SetText(f.id, core::ProfileGetString(core::ProfileSection::Timeouts, f.key, f.fallback));
    }
    return true;
}

void CDialTimeoutsDlg::OnOK()
{
    core::CConfigList values;
    for (const TimeoutField& f : kFields) {
        core::ProfileWriteString(core::ProfileSection::Timeouts, f.key, Text(f.id), false);
        values.AddTail(Text(f.id));
    }
    core::SetRedialList(values);
    EndDialog(kSave);
}

}  // namespace mailer
