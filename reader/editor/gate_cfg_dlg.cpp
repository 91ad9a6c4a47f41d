#include "reader/editor/gate_cfg_dlg.h"

#include <string>

#include "core/config/program_lists.h"
#include "core/dialogs/dialog_texts.h"
#include "core/text/text_trim.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"

namespace reader {
namespace {

namespace ui = platform::ui;
using D = CGateCfgDlg;

constexpr int kTranslated[] = {D::kToLabel, D::kToFidoLabel, D::kSubjectLabel, D::kAkaLabel, D::kContentsLabel,
                               D::kFrame,   D::kEnabled,     D::kHint,         D::kCancel,   D::kSave};
const ui::TemplateRegistration kRegistration{&CGateCfgDlg::Template, kTranslated};
constexpr int kFields[] = {D::kTo, D::kToFido, D::kSubject, D::kAka, D::kContents};
constexpr int kLines = 5;

}  // namespace

CGateCfgDlg::CGateCfgDlg() : Dialog(Template()) {}

bool CGateCfgDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    const core::CConfigList& list = core::GatewayTemplateList();
    if (list.GetCount() >= kLines) {
        for (int i = 0; i < kLines; ++i) {
            std::string line = list.GetAt(i);
            SetText(kFields[i], i == kLines - 1 ? core::UnescapeCrLf(line) : line);
        }
    }
    SetCheck(kEnabled, list.INT3 == 1 ? 1 : 0);
    return true;
}

void CGateCfgDlg::OnOK()
{
    core::CConfigList& list = core::GatewayTemplateList();
    list.RemoveAll();
    for (int i = 0; i < kLines; ++i) {
        std::string text = Text(kFields[i]);
        list.AddTail(i == kLines - 1 ? core::EscapeCrLf(text) : text);
    }
    list.INT3 = GetCheck(kEnabled) != 0 ? 1 : 0;
    (void)list.SaveList(kGatewayFile, 0);
    EndDialog(ui::kIdOk);
}

void CGateCfgDlg::OnCancel()
{
    (void)core::GatewayTemplateList().LoadList(kGatewayFile, 0);
    EndDialog(ui::kIdCancel);
}

}  // namespace reader
