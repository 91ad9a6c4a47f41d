#include "reader/mailops/xfer_files_edit_dlg.h"

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/text/text_trim.h"
#include "platform/ui/box_style.h"
#include "platform/ui/template_registry.h"
#include "platform/win/file_system.h"

namespace reader {

namespace {

namespace ui = platform::ui;
namespace pw = platform::win;
using D = CXferFilesEditDlg;

constexpr int kTranslated[] = {D::kOk, D::kCancel, D::kHelp};
const ui::TemplateRegistration kRegistration{&CXferFilesEditDlg::Template, kTranslated};

}  // namespace

std::string XferListEditText(std::string_view bytes)
{
    std::string text;
    std::size_t at = 0;
    bool first = true;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(at, end - at);
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!first)
            text += "\r\n";
        text += line;
        first = false;
        at = end + 1;
    }
    return text;
}

std::vector<std::string> XferListLines(std::string_view edit_text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= edit_text.size()) {
        std::size_t end = edit_text.find('\n', at);
        if (end == std::string_view::npos)
            end = edit_text.size();
        const std::string_view line = edit_text.substr(at, end - at);
        std::string kept = core::Trimmed(line.substr(0, line.find('\r')));
        if (kept.size() > 1)
            lines.push_back(std::move(kept));
        at = end + 1;
    }
    return lines;
}

CXferFilesEditDlg::CXferFilesEditDlg(std::string path) : Dialog(Template()), m_path(std::move(path))
{
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CXferFilesEditDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    std::string bytes;
    (void)pw::ReadWholeFile(m_path, bytes);
    SetText(kFiles, XferListEditText(bytes));
    return true;
}

void CXferFilesEditDlg::OnOK()
{
    std::string bytes;
    for (const std::string& line : XferListLines(Text(kFiles)))
        bytes += line + "\n";
    if (bytes.empty()) {
        (void)pw::DeleteFile(m_path);
    } else if (pw::WriteFileAtomically(m_path, bytes, false) != pw::FileError::None) {
        core::ShowMessage("E_COXFWF", m_path);
        return;
    }
    EndDialog(ui::kIdOk);
}

}  // namespace reader
