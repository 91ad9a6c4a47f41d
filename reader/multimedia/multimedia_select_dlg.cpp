#include "reader/multimedia/multimedia_select_dlg.h"

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/settings/base_paths.h"
#include "core/sound/sound_events.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/code_page.h"
#include "platform/win/find_file.h"
#include "platform/win/path_names.h"
#include "platform/win/text_file.h"
#include "reader/multimedia/picture_window.h"

namespace reader {
namespace {

namespace ui = platform::ui;
namespace pw = platform::win;
using D = CMultimediaSelectDlg;

constexpr int kTranslated[] = {D::kInsert,   D::kCancel,       D::kTest,        D::kHelp,        D::kBmpFiles,
                               D::kWavFiles, D::kOptionsFrame, D::kOnMailShown, D::kOnLineShown, D::kOnDoubleClick};
const ui::TemplateRegistration kRegistration{&CMultimediaSelectDlg::Template, kTranslated};
constexpr std::size_t kIndexLine = 298;
constexpr std::size_t kShortLine = 3;

}  // namespace

std::vector<std::string> IndexLineParts(std::string_view line)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= line.size()) {
        std::size_t end = line.find(',', at);
        if (end == std::string_view::npos)
            end = line.size();
        std::string_view part = line.substr(at, end - at);
        while (!part.empty() && (part.front() == ' ' || part.front() == '\t'))
            part.remove_prefix(1);
        while (!part.empty() && (part.back() == ' ' || part.back() == '\t'))
            part.remove_suffix(1);
        parts.emplace_back(part);
        at = end + 1;
    }
    return parts;
}

std::string& MultimediaSelection()
{
    static std::string selection;
    return selection;
}

std::vector<std::string> MultimediaElementLines(const std::string& folder)
{
    std::vector<std::string> lines;
    for (const pw::FoundFile& file : pw::FindFiles(pw::JoinPath(folder, "*.inf"))) {
        if (!file.is_file)
            continue;
        pw::TextReader reader;
        if (reader.Open(pw::JoinPath(folder, file.name)) != pw::FileError::None)
            continue;
        std::string line;
        while (reader.ReadLine(line, kIndexLine)) {
            if (line.size() <= kShortLine || line[0] == ' ' || line[0] == ';' || line[0] == '/')
                continue;
            lines.push_back(line);
        }
    }
    return lines;
}

std::string MultimediaElementRow(std::string_view file_name, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        if (line.size() < file_name.size() ||
            !pw::EqualsNoCaseAnsi(std::string_view(line).substr(0, file_name.size()), file_name))
            continue;
        const std::vector<std::string> parts = IndexLineParts(line);
        if (parts.size() < 5)
            continue;
        return std::string(file_name) + "\t" + parts[1] + "\t" + parts[2];
    }
    return {};
}

CMultimediaSelectDlg::CMultimediaSelectDlg(bool browse_only) : Dialog(Template()), m_browse_only(browse_only)
{
    On(kBmpFiles, ui::Notify::Clicked, [this] { Fill(); });
    On(kWavFiles, ui::Notify::Clicked, [this] { Fill(); });
    On(kTest, ui::Notify::Clicked, [this] { TestSelected(); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CMultimediaSelectDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    MultimediaSelection().clear();
    if (m_browse_only) {
        for (const int id : {int(kInsert), int(kOnMailShown), int(kOnLineShown), int(kOnDoubleClick)})
            Enable(id, false);
    }
    SetCheck(kBmpFiles, 1);
    SetCheck(kOnMailShown, 1);
    ui::ListBox(*this, kList).SetTabStops({75, 180});
    Fill();
    return true;
}

bool CMultimediaSelectDlg::Pictures() const
{
    return GetCheck(kWavFiles) == 0;
}

void CMultimediaSelectDlg::Fill()
{
    ui::ListBox list(*this, kList);
    list.ResetContent();
    const std::string folder = core::MultimedPath();
    const std::vector<std::string> lines = MultimediaElementLines(folder);
    for (const pw::FoundFile& file : pw::FindFiles(pw::JoinPath(folder, Pictures() ? "*.bmp" : "*.wav"))) {
        if (!file.is_file)
            continue;
        const std::string row = MultimediaElementRow(file.name, lines);
        if (!row.empty())
            list.AddString(row);
    }
}

std::string CMultimediaSelectDlg::SelectedName() const
{
    const ui::ListBox list(const_cast<CMultimediaSelectDlg&>(*this), kList);
    const int index = list.CurSel();
    if (index < 0)
        return {};
    const std::string row = list.Text(index);
    return row.substr(0, row.find('\t'));
}

void CMultimediaSelectDlg::TestSelected()
{
    const std::string name = SelectedName();
    if (name.empty())
        return;
    const std::string path = pw::JoinPath(core::MultimedPath(), name);
    if (!Pictures()) {
        core::PlaySoundFile(path);
        return;
    }
    if (CPictureWnd* window = ThePictureWindow().Window()) {
        if (window->ShowPicture(path))
            window->Invalidate();
    }
}

void CMultimediaSelectDlg::OnOK()
{
    const std::string name = SelectedName();
    if (name.empty()) {
        (void)core::ShowMessage("E_PLSAME");
        return;
    }
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos) {
        (void)core::ShowMessage("E_ILLMML");
        return;
    }
    const int option = GetCheck(kOnLineShown) != 0 ? 1 : GetCheck(kOnDoubleClick) != 0 ? 4 : 2;
    MultimediaSelection() = "VkM" + std::string(Pictures() ? "B" : "W") + std::to_string(option) + name.substr(0, dot);
    EndDialog(ui::kIdOk);
}

}  // namespace reader
