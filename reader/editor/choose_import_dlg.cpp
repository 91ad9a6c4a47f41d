#include "reader/editor/choose_import_dlg.h"

#include "core/dialogs/dialog_texts.h"
#include "platform/ui/template_registry.h"

namespace reader {
namespace {

namespace ui = platform::ui;
using D = CChooseImportDlg;

constexpr int kTranslated[] = {D::kTextImport, D::kUuencode, D::kMultimedia};
const ui::TemplateRegistration kRegistration{&CChooseImportDlg::Template, kTranslated};

}  // namespace

CChooseImportDlg::CChooseImportDlg() : Dialog(Template())
{
    for (const int id : {kTextImport, kUuencode, kMultimedia})
        On(id, ui::Notify::Clicked, [this, id] { EndDialog(id); });
}

bool CChooseImportDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    return true;
}

}  // namespace reader
