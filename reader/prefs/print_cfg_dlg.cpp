#include "reader/prefs/print_cfg_dlg.h"

#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "reader/commands/mail_export.h"

namespace reader {
namespace {

namespace ui = platform::ui;
using D = CPrintCfgDlg;
using core::ProfileSection;

constexpr int kTranslated[] = {D::kCommandLabel, D::kBackground, D::kAlwaysAnsi, D::kDefault,
                               D::kSave,         D::kCancel,     D::kHelp};
const ui::TemplateRegistration kRegistration{&CPrintCfgDlg::Template, kTranslated};

}  // namespace

CPrintCfgDlg::CPrintCfgDlg() : Dialog(Template())
{
    On(kDefault, ui::Notify::Clicked, [this] { OnDefault(); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CPrintCfgDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    SetText(kCommand, core::ProfileGetString(ProfileSection::Print, "PrintCommand", kDefaultPrintCommand));
    SetCheck(kBackground, core::ProfileGetInt(ProfileSection::Print, "BackgroundPrint", 1) != 0 ? 1 : 0);
    SetCheck(kAlwaysAnsi, core::ProfileGetInt(ProfileSection::Print, "AlwaysAnsi", 1) != 0 ? 1 : 0);
    return true;
}

void CPrintCfgDlg::OnDefault()
{
    SetText(kCommand, kDefaultPrintCommand);
    SetCheck(kBackground, 1);
    SetCheck(kAlwaysAnsi, 1);
}

void CPrintCfgDlg::OnOK()
{
    core::ProfileWriteString(ProfileSection::Print, "PrintCommand", Text(kCommand), false);
    core::ProfileWriteInt(ProfileSection::Print, "BackgroundPrint", GetCheck(kBackground) != 0 ? 1 : 0, false);
    core::ProfileWriteInt(ProfileSection::Print, "AlwaysAnsi", GetCheck(kAlwaysAnsi) != 0 ? 1 : 0, false);
    EndDialog(ui::kIdOk);
}

}  // namespace reader
