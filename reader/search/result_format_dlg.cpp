#include "reader/search/result_format_dlg.h"

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "platform/ui/box_style.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/template_registry.h"
#include "reader/search/result_format.h"

namespace reader {

namespace {

namespace ui = platform::ui;
using D = CResultFormatDlg;

constexpr int kTranslated[] = {D::kSave, D::kCancel, D::kWarning, D::kHelp, D::kDefault, D::kApply};
const ui::TemplateRegistration kRegistration{&CResultFormatDlg::Template, kTranslated};

}  // namespace

CResultFormatDlg::CResultFormatDlg() : Dialog(Template())
{
    On(kDefault, ui::Notify::Clicked, [this] { OnDefault(); });
    On(kApply, ui::Notify::Clicked, [this] { OnApply(); });
    OnTimer(kBlinkTimer, [this] { OnBlink(); });
    core::WireHelp(*this, kHelp, kHelpTopic);
}

bool CResultFormatDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::Edit(*this, kFormat).LimitText(kMaxFormat);
    const ResultFormat format = CurrentResultFormat();
    SetText(kFormat, format.format);
    SetText(kTabs, format.tabs);
    m_blinks = 0;
    SetTimer(kBlinkTimer, kBlinkMs);
    return true;
}

void CResultFormatDlg::OnBlink()
{
    // Six changes of visibility, then the warning stays shown.
    if (++m_blinks >= kBlinks) {
        KillTimer(kBlinkTimer);
        Show(kWarning, true);
        return;
    }
    Show(kWarning, !IsVisible(kWarning));
}

bool CResultFormatDlg::Passes(const std::string& key, const std::string& character)
{
    if (key.empty())
        return true;
    if (character.empty())
        (void)core::ShowMessage(key);
    else
        (void)core::ShowMessage(key, static_cast<int>(static_cast<unsigned char>(character[0])));
    return false;
}

void CResultFormatDlg::OnOK()
{
    const std::string format = Text(kFormat);
    const std::string tabs = Text(kTabs);
    const FormatCheck check = CheckResultFormat(format, tabs);
    if (!Passes(check.key, check.character))
        return;
    if (!StoreResultFormat({format, tabs}))
        (void)core::ShowMessage("E_FILERROR");
    KillTimer(kBlinkTimer);
    EndDialog(ui::kIdOk);
}

void CResultFormatDlg::OnDefault()
{
    SetText(kFormat, kDefaultResultFormat);
    SetText(kTabs, kDefaultResultTabs);
    if (!StoreResultFormat({kDefaultResultFormat, kDefaultResultTabs}))
        (void)core::ShowMessage("E_FILERROR");
}

void CResultFormatDlg::OnApply()
{
    const FormatCheck check = CheckResultTabs(Text(kTabs));
    (void)Passes(check.key, check.character);
}

void CResultFormatDlg::OnCancel()
{
    LoadResultFormat();
    KillTimer(kBlinkTimer);
    EndDialog(ui::kIdCancel);
}

}  // namespace reader
