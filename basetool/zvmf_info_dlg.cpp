#include "basetool/zvmf_info_dlg.h"

#include "basetool/tool_help.h"
#include "basetool/tool_text.h"
#include "basetool/zvmf_editor.h"
#include "platform/ui/box_style.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/template_registry.h"
#include "platform/win/file_system.h"

namespace basetool {
namespace {

namespace ui = platform::ui;
namespace pw = platform::win;

// The tool speaks Russian alone: no text of the window is translated.
const ui::TemplateRegistration kRegistration{&ZvmfInfoDlg::Template};

// A text file's lines, read whole up to this size.
constexpr std::size_t kLoadLimit = 1 << 20;

// CR LF line ends, whatever the file had.
std::string CrLfLines(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

ZvmfInfoDlg::ZvmfInfoDlg(ToolPaths paths, std::string caption, std::string description, std::string folder)
    : Dialog(Template()), m_paths(std::move(paths)), m_caption(std::move(caption)),
      m_description(std::move(description)), m_folder(std::move(folder))
{
    On(kLoad, ui::Notify::Clicked, [this] { Load(); });
    On(kHelp, ui::Notify::Clicked, [this] { (void)ShowToolHelp(m_paths, ZvmfEditor::kHelpContext); });
}

bool ZvmfInfoDlg::OnInitDialog()
{
    SetCaption(m_caption);
    SetText(kDescription, CrLfLines(m_description));
    return true;
}

void ZvmfInfoDlg::Load()
{
    ui::FileDialogRequest request;
    request.filter = ToolText("Текстовые файлы |*.txt|Все файлы ( *.*)|*.*");
    request.initial_dir = m_folder;
    const std::optional<std::string> chosen = ui::RunFileDialog(request, this);
    std::string text;
    if (chosen && pw::ReadWholeFile(*chosen, text, kLoadLimit) == pw::FileError::None)
        SetText(kDescription, CrLfLines(text));
}

void ZvmfInfoDlg::OnOK()
{
    // Each line of the memo ends in CR LF, the last one too.
    m_description = CrLfLines(Text(kDescription));
    if (!m_description.empty() && m_description.back() != '\n')
        m_description += "\r\n";
    EndDialog(ui::kIdOk);
}

}  // namespace basetool
