#include "reader/editor/text_import_cfg_dlg.h"

#include <optional>

#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "reader/editor/quick_insert.h"

namespace reader {
namespace {

namespace ui = platform::ui;
using D = CTextImportCfgDlg;

constexpr int kTranslated[] = {D::kSave, D::kCancel, D::kFileLabel, D::kDosLabel, D::kHelp};
const ui::TemplateRegistration kRegistration{&CTextImportCfgDlg::Template, kTranslated};
constexpr const char* kTextFilter = "Text files (*.txt)|*.txt|All files (*.*)|*.*||";

}  // namespace

int CTextImportCfgDlg::FileId(int row)
{
    if (row == 0)
        return kFile1;
    if (row == 1)
        return kFile2;
    if (row == 9)
        return kFile0;
    return kFile3 + row - 2;
}

CTextImportCfgDlg::CTextImportCfgDlg() : Dialog(Template())
{
    for (int row = 0; row < 10; ++row)
        On(kBrowse1 + row, ui::Notify::Clicked, [this, row] { Browse(row); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CTextImportCfgDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    for (int row = 0; row < 10; ++row) {
        const QuickTextSetting s = ReadQuickTextSetting(RowDigit(row));
        SetText(FileId(row), s.file);
        SetCheck(kDos1 + row, s.charset == 0 ? 1 : 0);
        SetCheck(kWin1 + row, s.charset == 0 ? 0 : 1);
    }
    return true;
}

void CTextImportCfgDlg::Browse(int row)
{
    ui::FileDialogRequest request;
    request.filter = kTextFilter;
    request.file_name = Text(FileId(row));
    const std::optional<std::string> path = ui::RunFileDialog(request, this);
    if (path)
        SetText(FileId(row), *path);
}

void CTextImportCfgDlg::OnOK()
{
    for (int row = 0; row < 10; ++row)
        WriteQuickTextSetting(RowDigit(row), {Text(FileId(row)), GetCheck(kWin1 + row) != 0 ? 1 : 0});
    EndDialog(ui::kIdOk);
}

}  // namespace reader
