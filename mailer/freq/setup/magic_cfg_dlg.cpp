#include "mailer/freq/setup/magic_cfg_dlg.h"

#include <cstdio>

#include "core/config/tab_fields.h"
#include "core/dialogs/notices.h"
#include "core/lang/ui_language.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/template_registry.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CMagicCfgDlg;

constexpr int kTranslated[] = {D::kNewEntryFrame, D::kNameLabel, D::kPathLabel, D::kPasswordLabel, D::kAdd, D::kSet,
                               D::kDelete,        D::kExport,    D::kSave,      D::kCancel,        D::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CMagicCfgDlg::Template, kTranslated};

std::string Field(std::string_view line, int n)
{
    std::string out;
    (void)core::GetField(line, n, out);
    return out;
}

}  // namespace

std::string MagicExportText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        std::string password = Field(line, 2);
        if (password.size() > 1)
            password = "!" + password;
        const std::string name = Field(line, 0);
        const std::string path = Field(line, 1);
        std::vector<char> row(name.size() + path.size() + password.size() + 80);
        std::snprintf(row.data(), row.size(), "%-20s %-55s %s\n", name.c_str(), path.c_str(), password.c_str());
        text += row.data();
    }
    return text;
}

CMagicCfgDlg::CMagicCfgDlg()
    : RequestListDlg(
          Template(),
          {RequestList::Magics, kTranslated, {100, 180, 260, 400, 1900}, {kName, kPath, kPassword}, 2, false})
{
    On(kBrowse, ui::Notify::Clicked, [this] { OnBrowse(); });
    On(kExport, ui::Notify::Clicked, [this] { OnExport(); });
}

void CMagicCfgDlg::OnBrowse()
{
    ui::FileDialogRequest request;
    request.filter = core::LangText3("Alle Dateien (*.*)|*.*||", "All Files (*.*)|*.*||", "Все файлы (*.*)|*.*||");
    request.file_name = Text(kPath);
    if (const std::optional<std::string> path = ui::RunFileDialog(request, this))
        SetText(kPath, *path);
}

void CMagicCfgDlg::OnExport()
{
    ui::FileDialogRequest request;
    request.save = true;
    request.filter = core::LangText3("Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*||",
                                     "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||",
                                     "Текстовые файлы (*.txt)|*.txt|Все файлы (*.*)|*.*||");
    request.default_ext = "txt";
    const std::optional<std::string> path = ui::RunFileDialog(request, this);
    if (!path)
        return;
    // The export names the passwords, so it is kept to its owner.
    if (platform::win::WriteFileAtomically(*path, MagicExportText(Lines()), true) == platform::win::FileError::None)
        core::ShowNotice2("Done", "Выполнено", kNoticeMs);
    else
        core::ShowNotice2("Failed", "Ошибка", kNoticeMs);
}

}  // namespace mailer
