#include "mailer/setup/dial_break_dlg.h"

#include "core/config/config_list.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/dialogs/notices.h"
#include "core/lines/dial_break.h"
#include "core/lines/line_lists.h"
#include "core/text/text_trim.h"
#include "platform/ui/template_registry.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CDialBreakDlg;

constexpr int kTranslated[] = {D::kMaxDialsLabel, D::kPerLabel, D::kSecondsLabel, D::kDelayLabel, D::kDelaySecondsLabel,
                               D::kEnable,        D::kReset,    D::kSave,         D::kCancel,     D::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CDialBreakDlg::Template, kTranslated};

constexpr int kFields[] = {D::kMaxDials, D::kWindow, D::kDelay};

}  // namespace

CDialBreakDlg::CDialBreakDlg(platform::ui::Dialog* parent) : Dialog(Template(), parent)
{
    On(kReset, ui::Notify::Clicked, [] {
        (void)core::ResetDialBreak();
        core::ShowNotice2("Resetting", "Перезапуск", kResetNoticeMs);
    });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CDialBreakDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    const core::CConfigList list = core::DialBreakListCopy();
    if (list.GetCount() == 3) {
        for (int i = 0; i < 3; ++i)
            SetText(kFields[i], list.GetAt(i));
        SetCheck(kEnable, list.INT1 ? 1 : 0);
    }
    return true;
}

void CDialBreakDlg::OnOK()
{
    core::CConfigList list;
    for (const int id : kFields)
        list.AddTail(core::Trimmed(Text(id)));
    list.INT1 = GetCheck(kEnable) ? 1 : 0;
    (void)list.SaveList(core::kDialBreakFile, 0);
    core::SetDialBreakList(list);
    EndDialog(kSave);
}

void CDialBreakDlg::OnCancel()
{
    core::CConfigList list;
    (void)list.LoadList(core::kDialBreakFile, 0);
    core::SetDialBreakList(list);
    EndDialog(kCancel);
}

}  // namespace mailer
