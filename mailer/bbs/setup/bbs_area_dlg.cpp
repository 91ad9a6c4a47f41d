#include "mailer/bbs/setup/bbs_area_dlg.h"

#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/lang/ui_language.h"
#include "core/ui_helpers/choose_folder.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/bbs/setup/bbs_setup_lists.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/code_page.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
namespace pw = platform::win;
using D = CBbsAreaDlg;

constexpr int kTranslated[] = {D::kListLabel,
                               D::kDescriptionLabel,
                               D::kDirectoryLabel,
                               D::kListPathLabel,
                               D::kLevelLabel,
                               D::kGroupsLabel,
                               D::kAdd,
                               D::kSet,
                               D::kDelete,
                               D::kImport,
                               D::kSave,
                               D::kCancel,
                               D::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CBbsAreaDlg::Template, kTranslated};

constexpr const char* kTicFile = "tics.cfg";
constexpr const char* kRequestPathFile = "rpathes.cfg";
constexpr const char* kImportedLevel = "10";

std::string Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return std::string(text);
}

std::string Field(std::string_view line, int n)
{
    std::string out;
    (void)core::GetField(line, n, out);
    return out;
}

bool HasArea(const std::vector<std::string>& areas, std::string_view directory)
{
    for (const std::string& area : areas) {
        if (pw::EqualsNoCaseAnsi(Field(area, 0), directory))
            return true;
    }
    return false;
}

std::vector<std::string> ListItems(const char* name)
{
    core::CConfigList list;
    (void)list.LoadList(name, 0);
    return list.Items();
}

}  // namespace

std::string BbsAreaLine(std::string_view directory, std::string_view description, std::string_view level,
                        std::string_view groups, std::string_view list_path)
{
    const std::string folder = Trimmed(directory);
    std::string list = Trimmed(list_path);
    if (list.empty())
        list = folder + "\\files.bbs";
    return folder + "\t" + Trimmed(description) + "\t" + std::string(level) + "\t" + Trimmed(groups) + "\t" + list +
           "\t\t\t\t\t\t\t\t";
}

std::vector<std::string> ImportBbsAreas(std::vector<std::string> areas, const std::vector<std::string>& tic_echoes,
                                        const std::vector<std::string>& request_paths)
{
    const auto add = [&areas](const std::string& directory, const std::string& description) {
        if (directory.empty() || HasArea(areas, directory))
            return;
        areas.push_back(directory + "\t" + description + "\t" + kImportedLevel + "\t\t\t\t\t\t\t\t\t\t");
    };
    for (const std::string& echo : tic_echoes)
        add(Field(echo, 3), Field(echo, 2));
    const std::string request_description = "Only defined in REQUEST-PATH Setup";
    for (const std::string& path : request_paths)
        add(Field(path, 0), request_description);
    return areas;
}

CBbsAreaDlg::CBbsAreaDlg() : Dialog(Template())
{
    On(kList, ui::Notify::SelChange, [this] { ShowLine(ui::ListBox(*this, kList).CurSel()); });
    On(kAdd, ui::Notify::Clicked, [this] { OnAdd(); });
    On(kSet, ui::Notify::Clicked, [this] { OnSet(); });
    On(kDelete, ui::Notify::Clicked, [this] { OnDelete(); });
    On(kImport, ui::Notify::Clicked, [this] { OnImport(); });
    On(kDirectoryBrowse, ui::Notify::Clicked, [this] { OnBrowseDirectory(); });
    On(kListPathBrowse, ui::Notify::Clicked, [this] { OnBrowseList(); });
}

bool CBbsAreaDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    core::WireHelp(*this, kHelp, kHelpTopic);
    ui::ListBox(*this, kList).SetTabStops({200, 350, 400, 450, 500});
    ui::ComboBox levels(*this, kLevel);
    FillCombo(levels, BbsLevelChoices());
    FillList(SortedByField(ListItems(kBbsAreaFile), 1), 0);
    return true;
}

void CBbsAreaDlg::OnOK()
{
    (void)SaveListLines(*this, kList, kBbsAreaFile, 0);
    EndDialog(ui::kIdOk);
}

void CBbsAreaDlg::FillList(const std::vector<std::string>& lines, int select)
{
    ShowLine(RefillList(*this, kList, lines, select));
}

void CBbsAreaDlg::ShowLine(int index)
{
    const std::string line = index < 0 ? std::string() : ui::ListBox(*this, kList).Text(index);
    SetText(kDirectory, Field(line, 0));
    SetText(kDescription, Field(line, 1));
    SetText(kGroups, Field(line, 3));
    SetText(kListPath, Field(line, 4));
    ui::ComboBox levels(*this, kLevel);
    SelectExactOrFirst(levels, Field(line, 2));
}

std::optional<std::string> CBbsAreaDlg::BuildLine()
{
    std::string level;
    ui::ComboBox levels(*this, kLevel);
    if (!SelectedText(levels, level)) {
        ui::MessageBeep();
        return std::nullopt;
    }
    return BbsAreaLine(Text(kDirectory), Text(kDescription), level, Text(kGroups), Text(kListPath));
}

void CBbsAreaDlg::OnAdd()
{
    const std::optional<std::string> line = BuildLine();
    if (!line)
        return;
    std::vector<std::string> lines = ListLines(*this, kList);
    lines.push_back(*line);
    FillList(lines, static_cast<int>(lines.size()) - 1);
}

void CBbsAreaDlg::OnSet()
{
    const int index = ui::ListBox(*this, kList).CurSel();
    if (index < 0)
        return;
    const std::optional<std::string> line = BuildLine();
    if (!line)
        return;
    std::vector<std::string> lines = ListLines(*this, kList);
    lines[static_cast<std::size_t>(index)] = *line;
    FillList(lines, index);
}

void CBbsAreaDlg::OnDelete()
{
    const int index = ui::ListBox(*this, kList).CurSel();
    if (index < 0)
        return;
    std::vector<std::string> lines = ListLines(*this, kList);
    lines.erase(lines.begin() + index);
    FillList(lines, index > 0 ? index - 1 : 0);
}

void CBbsAreaDlg::OnImport()
{
    if (core::ShowMessage("DN_RLIMPAREAS") != ui::kIdYes)
        return;
    const int selected = ui::ListBox(*this, kList).CurSel();
    FillList(ImportBbsAreas(ListLines(*this, kList), ListItems(kTicFile), ListItems(kRequestPathFile)),
             selected < 0 ? 0 : selected);
}

void CBbsAreaDlg::OnBrowseDirectory()
{
    std::string folder;
    if (core::ChooseFolder(folder, this))
        SetText(kDirectory, folder);
}

void CBbsAreaDlg::OnBrowseList()
{
    ui::FileDialogRequest request;
    request.filter = core::LangText3("Beschreibungsdateien (*.bbs)|*.bbs|Alle Dateien (*.*)|*.*||",
                                     "Description Files (*.bbs)|*.bbs|All Files (*.*)|*.*||",
                                     "Файлы описаний (*.bbs)|*.bbs|Все файлы (*.*)|*.*||");
    request.file_name = Text(kListPath).empty() ? std::string("files.bbs") : Text(kListPath);
    if (const std::optional<std::string> path = ui::RunFileDialog(request, this))
        SetText(kListPath, *path);
}

}  // namespace mailer
