#include "mailer/freq/setup/ext_freq_cfg_dlg.h"

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_texts.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CExtFreqCfgDlg;

constexpr int kTranslated[] = {D::kCommandLabel, D::kSixteenBit, D::kSave, D::kCancel};
const platform::ui::TemplateRegistration kRegistration{&CExtFreqCfgDlg::Template, kTranslated};

}  // namespace

bool IsRequestToolCommand(std::string_view command)
{
    return command.find_first_of("\\:") == std::string_view::npos;
}

CExtFreqCfgDlg::CExtFreqCfgDlg(core::CConfigList& tool) : Dialog(Template()), m_tool(tool) {}

bool CExtFreqCfgDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    if (m_tool.GetCount() > 1) {
        SetText(kCommand, m_tool.GetAt(0));
        SetCheck(kSixteenBit, m_tool.GetAt(1) == "1" ? 1 : 0);
    }
    return true;
}

void CExtFreqCfgDlg::OnOK()
{
    const std::string command = Text(kCommand);
    if (!IsRequestToolCommand(command)) {
        (void)core::ShowMessage("E_DMNCAP");
        return;
    }
    m_tool.RemoveAll();
    m_tool.AddTail(command);
    m_tool.AddTail(GetCheck(kSixteenBit) == 1 ? "1" : "0");
    (void)m_tool.SaveList(kRequestToolFile, 0);
    EndDialog(ui::kIdOk);
}

void CExtFreqCfgDlg::OnCancel()
{
    (void)m_tool.LoadList(kRequestToolFile, 0);
    EndDialog(ui::kIdCancel);
}

}  // namespace mailer
