#include "reader/mailops/change_template_dlg.h"

#include "core/config/config_list.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/mail/mail_templates.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_box.h"
#include "platform/ui/template_registry.h"

namespace reader {

namespace {

namespace ui = platform::ui;
using D = CChangeTemplateDlg;

constexpr int kTranslated[] = {D::kOk, D::kCancel, D::kHelp};
const ui::TemplateRegistration kHeaderRegistration{&CChangeTemplateDlg::Template, kTranslated};
const ui::TemplateRegistration kFooterRegistration{&CChangeTemplateDlg::FooterTemplate, kTranslated};

}  // namespace

int& ChosenHeaderTemplate()
{
    static int index = -1;
    return index;
}

int& ChosenFooterTemplate()
{
    static int index = -1;
    return index;
}

CChangeTemplateDlg::CChangeTemplateDlg(int mode)
    : Dialog(mode == kHeaderMode ? Template() : FooterTemplate()), m_mode(mode)
{
    On(kList, ui::Notify::DoubleClicked, [this] { OnOK(); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

int& CChangeTemplateDlg::Chosen() const
{
    return m_mode == kHeaderMode ? ChosenHeaderTemplate() : ChosenFooterTemplate();
}

bool CChangeTemplateDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    Chosen() = -1;
    core::CConfigList templates;
    if (m_mode == kHeaderMode)
        core::LoadHeaderTemplates(templates);
    else
        core::LoadFooterTemplates(templates);
    ui::ListBox list(*this, kList);
    for (const std::string& line : templates)
        list.AddString(line);
    return true;
}

void CChangeTemplateDlg::OnOK()
{
    const int sel = ui::ListBox(*this, kList).CurSel();
    if (sel < 0)
        return;
    Chosen() = sel;
    EndDialog(ui::kIdOk);
}

}  // namespace reader
