#include "mailer/freq/setup/req_path_cfg_dlg.h"

#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/ui_helpers/choose_folder.h"
#include "mailer/bbs/bbs_config.h"
#include "mailproc/tic/tic_echoes.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/code_page.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CReqPathCfgDlg;

constexpr int kTranslated[] = {D::kNewEntryFrame, D::kDirectoryLabel, D::kPasswordLabel, D::kAdd,    D::kSet,
                               D::kDelete,        D::kImport,         D::kSave,          D::kCancel, D::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CReqPathCfgDlg::Template, kTranslated};

std::string Field(std::string_view line, int n)
{
    std::string out;
    (void)core::GetField(line, n, out);
    return out;
}

std::vector<std::string> FileLines(const char* name)
{
    core::CConfigList list;
    (void)list.LoadList(name, 0);
    return list.Items();
}

}  // namespace

std::vector<std::string> ImportRequestPaths(std::vector<std::string> lines, const std::vector<std::string>& tic_echoes,
                                            const std::vector<std::string>& bbs_areas)
{
    const auto add = [&lines](const std::string& folder) {
        if (folder.empty())
            return;
        for (const std::string& line : lines) {
            if (platform::win::EqualsNoCaseAnsi(Field(line, 0), folder))
                return;
        }
        lines.push_back(folder + "\t\t");
    };
    for (const std::string& echo : tic_echoes)
        add(Field(echo, 3));
    for (const std::string& area : bbs_areas)
        add(Field(area, 0));
    return lines;
}

CReqPathCfgDlg::CReqPathCfgDlg()
    : RequestListDlg(Template(), {RequestList::Paths, kTranslated, {130, 390}, {kDirectory, kPassword}, 1, true})
{
    On(kBrowse, ui::Notify::Clicked, [this] { OnBrowse(); });
    On(kImport, ui::Notify::Clicked, [this] { OnImport(); });
}

void CReqPathCfgDlg::OnBrowse()
{
    std::string folder;
    if (core::ChooseFolder(folder, this))
        SetText(kDirectory, folder);
}

void CReqPathCfgDlg::OnImport()
{
    if (core::ShowMessage("DN_RLIMPAREASREQ") != ui::kIdYes)
        return;
    const int selected = ui::ListBox(*this, kList).CurSel();
    Fill(ImportRequestPaths(Lines(), FileLines(mailproc::kTicEchoFile), FileLines(kBbsAreaFile)),
         selected < 0 ? 0 : selected);
}

}  // namespace mailer
