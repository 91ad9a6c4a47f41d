#include "mailproc/tic/tic_cfg_dlg.h"

#include <algorithm>

#include "core/catalog/show_message.h"
#include "core/config/tab_fields.h"
#include "core/dialogs/dialog_texts.h"
#include "core/msgbase/boss_lookup.h"
#include "core/ui_helpers/choose_folder.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/code_page.h"

namespace mailproc {

namespace {

namespace ui = platform::ui;
using D = CTicCfgDlg;

constexpr int kTranslated[] = {D::kEchoLabel, D::kUplinkLabel, D::kDescriptionLabel, D::kPathLabel, D::kKeep,
                               D::kAdd,       D::kSet,         D::kDelete,           D::kSave,      D::kCancel};
const platform::ui::TemplateRegistration kRegistration{&CTicCfgDlg::Template, kTranslated};

}  // namespace

std::optional<std::string> TicEchoLineOfFields(const TicEcho& fields)
{
    if (fields.tag.empty() || fields.directory.empty() || fields.uplink.empty())
        return std::nullopt;
    TicEcho echo = fields;
    echo.tag = platform::win::UpperAnsi(fields.tag);
    echo.directory = TicFolderText(fields.directory);
    return FormatTicEchoLine(echo);
}

std::vector<std::string> SortedTicEchoLines(std::vector<std::string> lines)
{
    std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        return platform::win::CompareNoCaseAnsi(core::GetLineTag(a), core::GetLineTag(b)) < 0;
    });
    return lines;
}

CTicCfgDlg::CTicCfgDlg() : Dialog(Template())
{
    On(kList, ui::Notify::SelChange, [this] { ShowLine(ui::ListBox(*this, kList).CurSel()); });
    On(kAdd, ui::Notify::Clicked, [this] { OnAdd(); });
    On(kSet, ui::Notify::Clicked, [this] { OnSet(); });
    On(kDelete, ui::Notify::Clicked, [this] { OnDelete(); });
    On(kBrowse, ui::Notify::Clicked, [this] { OnBrowse(); });
}

bool CTicCfgDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox(*this, kList).SetTabStops({80, 150, 250, 400});
    ui::ComboBox uplinks(*this, kUplink);
    for (const std::string& boss : core::BossListCopy()) {
        const std::string address = core::BossLineField(boss, core::kBossAddress);
        if (!address.empty() && uplinks.FindStringExact(address) < 0)
            uplinks.AddString(address);
    }
    FillList(TicEchoesCopy().Items(), {});
    return true;
}

void CTicCfgDlg::OnOK()
{
    core::CConfigList list;
    for (const std::string& line : Lines())
        list.AddTail(line);
    if (!SaveTicEchoes(list)) {
        (void)core::ShowMessage("E_FILERROR");
        return;
    }
    EndDialog(ui::kIdOk);
}

void CTicCfgDlg::OnCancel()
{
    (void)LoadTicEchoes();
    EndDialog(ui::kIdCancel);
}

std::vector<std::string> CTicCfgDlg::Lines()
{
    ui::ListBox list(*this, kList);
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list.Text(i));
    return lines;
}

void CTicCfgDlg::FillList(std::vector<std::string> lines, const std::string& select)
{
    lines = SortedTicEchoLines(std::move(lines));
    ui::ListBox list(*this, kList);
    list.ResetContent();
    for (const std::string& line : lines)
        list.AddString(line);
    int index = select.empty() ? 0 : list.FindStringExact(select);
    if (index >= list.Count())
        index = list.Count() - 1;
    list.SetCurSel(index);
    ShowLine(index);
}

void CTicCfgDlg::ShowLine(int index)
{
    const TicEcho echo = index < 0 ? TicEcho{} : SplitTicEchoLine(ui::ListBox(*this, kList).Text(index));
    SetText(kEcho, echo.tag);
    SetText(kDescription, echo.description);
    SetText(kPath, echo.directory);
    SetCheck(kKeep, echo.keep ? 1 : 0);
    ui::ComboBox uplinks(*this, kUplink);
    uplinks.SetCurSel(echo.uplink.empty() ? -1 : uplinks.FindStringExact(echo.uplink));
}

TicEcho CTicCfgDlg::ReadFields()
{
    TicEcho echo;
    echo.tag = Text(kEcho);
    echo.description = Text(kDescription);
    echo.directory = Text(kPath);
    echo.keep = GetCheck(kKeep) != 0;
    ui::ComboBox uplinks(*this, kUplink);
    const int uplink = uplinks.CurSel();
    if (uplink >= 0)
        echo.uplink = uplinks.Text(uplink);
    return echo;
}

void CTicCfgDlg::OnAdd()
{
    const std::optional<std::string> line = TicEchoLineOfFields(ReadFields());
    if (!line)
        return;
    std::vector<std::string> lines = Lines();
    lines.push_back(*line);
    FillList(std::move(lines), *line);
}

void CTicCfgDlg::OnSet()
{
    const int index = ui::ListBox(*this, kList).CurSel();
    const std::optional<std::string> line = TicEchoLineOfFields(ReadFields());
    if (index < 0 || !line) {
        ui::MessageBeep();
        return;
    }
    std::vector<std::string> lines = Lines();
    lines[static_cast<std::size_t>(index)] = *line;
    FillList(std::move(lines), *line);
}

void CTicCfgDlg::OnDelete()
{
    ui::ListBox list(*this, kList);
    const int index = list.CurSel();
    if (index < 0)
        return;
    list.DeleteString(index);
    if (index >= list.Count())
        list.SetCurSel(list.Count() - 1);
    else
        list.SetCurSel(index);
    ShowLine(list.CurSel());
}

void CTicCfgDlg::OnBrowse()
{
    std::string folder;
    if (core::ChooseFolder(folder, this))
        SetText(kPath, TicFolderText(folder));
}

}  // namespace mailproc
