#include "mailproc/nodelist/dialogs/nodelist_cfg_dlg.h"

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/grow_layout.h"
#include "core/dialogs/help_topic.h"
#include "core/lang/ui_language.h"
#include "core/settings/profile_settings.h"
#include "core/ui_helpers/list_helpers.h"
#include "mailproc/nodelist/dialogs/private_nodes_dlg.h"
#include "mailproc/nodelist/dialogs/tel_trans_dlg.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"

namespace mailproc {

namespace {

namespace ui = platform::ui;
using D = CNodelistCfgDlg;

const int kTranslated[] = {D::kListFrame,
                           D::kDescriptionLabel,
                           D::kListNameLabel,
                           D::kDiffNameLabel,
                           D::kZoneLabel,
                           D::kPointlist,
                           D::kAdd,
                           D::kSet,
                           D::kDelete,
                           D::kDialFrame,
                           D::kCountryPrefLabel,
                           D::kCountryReplLabel,
                           D::kCityPrefLabel,
                           D::kInternatPrefLabel,
                           D::kExcludeLabel,
                           D::kTelTrans,
                           D::kPrivateNodes,
                           D::kSave,
                           D::kCancel,
                           D::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CNodelistCfgDlg::Template, kTranslated};

constexpr const char* kListFile = "nodelist.cfg";

struct PrefixKey
{
    int id;
    const char* key;
    int limit;
};
constexpr PrefixKey kPrefixKeys[] = {
    {D::kCountryPref, "CountryPref", 20},   {D::kCountryRepl, "CountryRepl", 20}, {D::kCityPref, "CityPref", 20},
    {D::kInternatPref, "InternatPref", 30}, {D::kExclude, "Exclude", 200},
};

constexpr int kColumns = 5;

}  // namespace

CNodelistCfgDlg::CNodelistCfgDlg()
    : Dialog(Template()), m_layout(core::GrowOneControlLayout(Template(), kList, {kSave, kCancel, kHelp}))
{
    On(kList, ui::Notify::SelChange, [this] { ShowRow(Selected()); });
    On(kAdd, ui::Notify::Clicked, [this] { OnAdd(); });
    On(kSet, ui::Notify::Clicked, [this] { OnSet(); });
    On(kDelete, ui::Notify::Clicked, [this] { OnDelete(); });
    On(kTelTrans, ui::Notify::Clicked, [this] {
        CTelTransDlg translations(this);
        (void)translations.DoModal();
    });
    On(kPrivateNodes, ui::Notify::Clicked, [this] {
        CPrivateNodesDlg nodes(this);
        (void)nodes.DoModal();
    });
    core::WireHelp(*this, kHelp, kHelpTopic);
}

bool CNodelistCfgDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    core::RestoreDialogLayout(Key(), *this, m_layout);
    ui::ListView list(*this, kList);
    const core::ListColumn columns[kColumns] = {
        {180, "Description"}, {85, "List Name"}, {85, "Diff List"}, {50, "Zone"}, {30, "PL"}};
    (void)core::InsertListColumns(list, columns, kColumns);
    const std::string russian[] = {core::AnsiText("Описание"), core::AnsiText("Имя листа"),
                                   core::AnsiText("Лист разл."), core::AnsiText("Зона")};
    const char* const titles[] = {"Description", russian[0].c_str(), "List Name", russian[1].c_str(),
                                  "Diff List",   russian[2].c_str(), "Zone",      russian[3].c_str()};
    core::SetListHeaderTexts(list, titles);
    for (const auto& [id, key, limit] : kPrefixKeys) {
        ui::Edit(*this, id).LimitText(limit);
        SetText(id, core::ProfileGetString(core::ProfileSection::Prefixes, key, ""));
    }
    for (const int id : {kDescription, kListName, kDiffName})
        ui::Edit(*this, id).LimitText(30);
    ui::Edit(*this, kZone).LimitText(5);
    (void)m_lines.LoadList(kListFile, 0);
    for (const std::string& line : m_lines)
        AppendRow(line);
    return true;
}

void CNodelistCfgDlg::AppendRow(const std::string& line)
{
    ui::ListView list(*this, kList);
    const int row = list.InsertItem(-1, "");
    SetRow(row, line);
}

void CNodelistCfgDlg::SetRow(int row, const std::string& line)
{
    const NodelistCfgFields f = SplitNodelistCfgLine(line);
    ui::ListView list(*this, kList);
    list.SetItemText(row, 0, f.description);
    list.SetItemText(row, 1, f.list_name);
    list.SetItemText(row, 2, f.diff_name);
    list.SetItemText(row, 3, f.zone);
    list.SetItemText(row, 4, PointlistMark(line));
}

int CNodelistCfgDlg::Selected()
{
    return core::GetSelectedListItem(ui::ListView(*this, kList));
}

void CNodelistCfgDlg::Select(int row)
{
    ui::ListView list(*this, kList);
    list.SetSelected(-1, false);
    core::SelectListItem(list, row);
    ShowRow(row);
}

void CNodelistCfgDlg::ShowRow(int row)
{
    if (row < 0 || row >= m_lines.GetCount())
        return;
    ui::ListView list(*this, kList);
    SetText(kDescription, list.ItemText(row, 0));
    SetText(kListName, list.ItemText(row, 1));
    SetText(kDiffName, list.ItemText(row, 2));
    SetText(kZone, list.ItemText(row, 3));
    SetCheck(kPointlist, list.ItemText(row, 4) == "+" ? 1 : 0);
}

NodelistCfgFields CNodelistCfgDlg::ReadFields() const
{
    return {Text(kDescription), Text(kListName), Text(kDiffName), Text(kZone), GetCheck(kPointlist) != 0};
}

void CNodelistCfgDlg::OnAdd()
{
    const std::string line = FormatNodelistCfgLine(ReadFields());
    m_lines.AddTail(line);
    AppendRow(line);
    Select(m_lines.GetCount() - 1);
}

void CNodelistCfgDlg::OnSet()
{
    const int row = Selected();
    if (row < 0 || row >= m_lines.GetCount())
        return;
    const std::string line = FormatNodelistCfgLine(ReadFields());
    m_lines.SetItem(row, line);
    SetRow(row, line);
}

void CNodelistCfgDlg::OnDelete()
{
    const int row = Selected();
    if (row < 0 || row >= m_lines.GetCount())
        return;
    m_lines.RemoveItem(row);
    ui::ListView(*this, kList).DeleteItem(row);
    Select(row > 0 ? row - 1 : 0);
}

void CNodelistCfgDlg::OnOK()
{
    for (const auto& [id, key, limit] : kPrefixKeys)
        core::ProfileWriteString(core::ProfileSection::Prefixes, key, Text(id), false);
    if (!m_lines.SaveList(kListFile, 0)) {
        (void)core::ShowMessage("E_FILERROR");
        return;
    }
    core::SaveDialogPos(Key(), this);
    EndDialog(ui::kIdOk);
}

void CNodelistCfgDlg::OnCancel()
{
    // What was changed is dropped: the list is as its file holds it.
    (void)m_lines.LoadList(kListFile, 0);
    EndDialog(ui::kIdCancel);
}

void CNodelistCfgDlg::OnSize(int, int)
{
    core::ResizeDialogLayout(*this, m_layout);
}

void CNodelistCfgDlg::OnPaint(ui::Painter& painter)
{
    core::DrawSizeGrip(*this, painter);
}

}  // namespace mailproc
