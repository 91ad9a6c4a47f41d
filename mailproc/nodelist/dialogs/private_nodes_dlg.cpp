#include "mailproc/nodelist/dialogs/private_nodes_dlg.h"

#include "core/catalog/show_message.h"
#include "core/config/config_list_ui.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "mailproc/nodelist/dialogs/nodelist_setup_rules.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"

namespace mailproc {

namespace {

namespace ui = platform::ui;
using D = CPrivateNodesDlg;

const int kTranslated[] = {D::kNameLabel, D::kAddressLabel, D::kPhoneLabel, D::kDescriptionLabel, D::kAdd, D::kSet,
                           D::kDelete,    D::kSave,         D::kOk,         D::kCancel,           D::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CPrivateNodesDlg::Template, kTranslated};

constexpr const char* kListFile = "addnodes.cfg";
constexpr int kListExtent = 500;

}  // namespace

CPrivateNodesDlg::CPrivateNodesDlg(ui::Dialog* parent) : Dialog(Template(), parent)
{
    On(kList, ui::Notify::SelChange, [this] { ShowRow(ui::ListBox(*this, kList).CurSel()); });
    On(kAdd, ui::Notify::Clicked, [this] { OnAdd(); });
    On(kSet, ui::Notify::Clicked, [this] { OnSet(); });
    On(kDelete, ui::Notify::Clicked, [this] { OnDelete(); });
    On(kSave, ui::Notify::Clicked, [this] { OnSave(); });
    core::WireHelp(*this, kHelp, kHelpTopic);
}

bool CPrivateNodesDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox list(*this, kList);
    list.SetTabStops({100, 180, 260, 400, 1900});
    list.SetHorizontalExtent(kListExtent);
    (void)m_lines.LoadList(kListFile, 0);
    m_lines.SortByColumn(0, false);
    FillList(0);
    return true;
}

std::string CPrivateNodesDlg::ReadLine() const
{
    return FormatPrivateNodeLine({Text(kName), Text(kAddress), Text(kPhone), Text(kDescription)});
}

void CPrivateNodesDlg::FillList(int select)
{
    ui::ListBox list(*this, kList);
    core::FillListBox(m_lines, list);
    if (select >= list.Count())
        select = list.Count() - 1;
    list.SetCurSel(select);
    ShowRow(select);
}

void CPrivateNodesDlg::ShowRow(int row)
{
    if (row < 0 || row >= m_lines.GetCount())
        return;
    const PrivateNodeFields f = SplitPrivateNodeLine(m_lines.GetAt(row));
    SetText(kName, f.name);
    SetText(kAddress, f.address);
    SetText(kPhone, f.phone);
    SetText(kDescription, f.description);
}

void CPrivateNodesDlg::OnAdd()
{
    m_lines.AddTail(ReadLine());
    FillList(m_lines.GetCount() - 1);
}

void CPrivateNodesDlg::OnSet()
{
    const int row = ui::ListBox(*this, kList).CurSel();
    if (row < 0 || row >= m_lines.GetCount())
        return;
    m_lines.SetItem(row, ReadLine());
    FillList(row);
}

void CPrivateNodesDlg::OnDelete()
{
    const int row = ui::ListBox(*this, kList).CurSel();
    if (row < 0 || row >= m_lines.GetCount())
        return;
    m_lines.RemoveItem(row);
    FillList(row);
}

void CPrivateNodesDlg::OnSave()
{
    if (!m_lines.SaveList(kListFile, 0)) {
        (void)core::ShowMessage("E_FILERROR");
        return;
    }
    EndDialog(ui::kIdOk);
}

}  // namespace mailproc
