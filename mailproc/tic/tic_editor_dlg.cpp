#include "mailproc/tic/tic_editor_dlg.h"

#include <algorithm>

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_texts.h"
#include "core/text/text_trim.h"
#include "core/util/path_helpers.h"
#include "mailproc/tic/tic_file.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"
#include "platform/win/text_file.h"

namespace mailproc {

namespace {

namespace ui = platform::ui;
namespace pw = platform::win;
using D = CTicEditorDlg;

constexpr int kTranslated[] = {D::kDelete, D::kClose};
const platform::ui::TemplateRegistration kRegistration{&CTicEditorDlg::Template, kTranslated};

}  // namespace

std::string TicEditorText(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines[i].substr(0, kTicEditorLineMax);
    }
    return text;
}

std::vector<std::string> TicEditorLines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string line = core::Trimmed(text.substr(0, lf));
        if (!line.empty())
            lines.push_back(std::move(line));
        text = lf == std::string_view::npos ? std::string_view{} : text.substr(lf + 1);
    }
    return lines;
}

CTicEditorDlg::CTicEditorDlg(std::string directory) : Dialog(Template()), m_directory(std::move(directory))
{
    On(kFiles, ui::Notify::SelChange, [this] { OnSelect(); });
    On(kDelete, ui::Notify::Clicked, [this] { OnDelete(); });
}

bool CTicEditorDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    FillList(0);
    return true;
}

void CTicEditorDlg::OnCancel()
{
    if (LeaveFile())
        EndDialog(ui::kIdCancel);
}

void CTicEditorDlg::FillList(int select)
{
    std::vector<std::string> names;
    for (const pw::FoundFile& found : pw::FindFiles(core::MakePath(m_directory, "*.tic")))
        if (!found.is_directory)
            names.push_back(found.name);
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return pw::CompareNoCaseAnsi(a, b) < 0; });
    ui::ListBox list(*this, kFiles);
    list.ResetContent();
    for (const std::string& name : names)
        list.AddString(name);
    select = std::min(select, list.Count() - 1);
    list.SetCurSel(select);
    ShowFile(select);
}

void CTicEditorDlg::ShowFile(int index)
{
    m_path.clear();
    m_loaded.clear();
    if (index >= 0) {
        const std::string path = core::MakePath(m_directory, ui::ListBox(*this, kFiles).Text(index));
        std::vector<std::string> lines;
        pw::FileInfo info;
        if (pw::GetFileInfo(path, info) == pw::FileError::None && info.size <= kMaxTicFileSize &&
            pw::ReadTextLines(path, lines) == pw::FileError::None) {
            m_path = path;
            m_loaded = TicEditorText(lines);
        }
    }
    SetText(kText, m_loaded);
    Enable(kText, !m_path.empty());
    Enable(kDelete, !m_path.empty());
}

bool CTicEditorDlg::LeaveFile()
{
    if (m_path.empty() || Text(kText) == m_loaded)
        return true;
    if (core::ShowMessage("DY_SSCTTF") != ui::kIdYes)
        return true;
    if (pw::WriteTextLines(m_path, TicEditorLines(Text(kText)), pw::LineEnd::CrLf) != pw::FileError::None) {
        (void)core::ShowMessage("E_FILERROR");
        return false;
    }
    m_loaded = Text(kText);
    return true;
}

void CTicEditorDlg::OnSelect()
{
    const int index = ui::ListBox(*this, kFiles).CurSel();
    (void)LeaveFile();
    ShowFile(index);
}

void CTicEditorDlg::OnDelete()
{
    const int index = ui::ListBox(*this, kFiles).CurSel();
    if (m_path.empty() || core::ShowMessage("DN_DRYWDTTF") != ui::kIdYes)
        return;
    (void)pw::DeleteFile(m_path);
    m_path.clear();
    FillList(index);
}

}  // namespace mailproc
