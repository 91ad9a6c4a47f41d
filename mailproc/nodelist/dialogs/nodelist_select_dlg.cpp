#include "mailproc/nodelist/dialogs/nodelist_select_dlg.h"

#include "core/address/address_resolution.h"
#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "mailproc/nodelist/node_lookup.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"

namespace mailproc {

namespace {

namespace ui = platform::ui;
using D = CNodelistSelectDlg;

const int kTranslated[] = {D::kOk, D::kCancel, D::kHint};
const platform::ui::TemplateRegistration kRegistration{&CNodelistSelectDlg::Template, kTranslated};

constexpr int kListExtent = 1000;

struct SortCommand
{
    int id;
    int column;
};
// The sort by name has no column rule of its own: it sorts by the sysop, the first column.
constexpr SortCommand kSortCommands[] = {
    {D::kSortByName, kPickerSysop},     {D::kSortByAddress, kPickerAddress}, {D::kSortByTown, kPickerLocation},
    {D::kSortByBbsName, kPickerSystem}, {D::kSortByPhone, kPickerPhone},     {D::kSortByFlags, kPickerFlags},
};

SortMenu g_sort_menu;

bool LookUpByAddress(const core::NodeInfo& result, core::NodeInfo& out)
{
    return FindNodeByAddress(result.zone, result.net, result.node, result.point, out) != 0;
}

}  // namespace

CNodelistSelectDlg::CNodelistSelectDlg(const std::vector<core::NodeInfo>& results, AddressLookup lookup,
                                       SortMenu sort_menu)
    : Dialog(Template()), m_results(results), m_lookup(std::move(lookup)), m_sort_menu(std::move(sort_menu)),
      m_layout{{
          {0, {}, {}, 0, 0, 0, 0, 0},
          // The list grows both ways; the hint and the buttons stay at the bottom, the buttons at the right.
          {kList, {}, {}, 0, 0, core::kFollowWidth, core::kFollowHeight, 0},
          {kHint, {}, {}, core::kFollowHeight, 0, core::kFollowWidth, core::kFollowHeight, 0},
          {kOk, {}, {}, core::kFollowHeight, core::kFollowWidth, core::kFollowWidth, core::kFollowHeight, 0},
          {kCancel, {}, {}, core::kFollowHeight, core::kFollowWidth, core::kFollowWidth, core::kFollowHeight, 0},
      }}
{
    for (const SortCommand& c : kSortCommands)
        On(c.id, ui::Notify::Clicked, [this, column = c.column] { SortRows(column); });
    On(kList, ui::Notify::DoubleClicked, [this] { OnOK(); });
}

bool CNodelistSelectDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    core::RestoreDialogLayout(Key(), *this, m_layout);
    ui::ListBox list(*this, kList);
    list.SetTabStops({85, 140, 250, 350, 430});
    list.SetHorizontalExtent(kListExtent);
    m_rows = BuildPickerRows(m_results, m_lookup ? m_lookup : AddressLookup(LookUpByAddress));
    FillList();
    return true;
}

void CNodelistSelectDlg::FillList()
{
    ui::ListBox list(*this, kList);
    list.SetRedraw(false);
    list.ResetContent();
    for (const PickerRow& row : m_rows) {
        const int index = list.AddString(row.line);
        list.SetItemData(index, row.result);
    }
    list.SetRedraw(true);
}

void CNodelistSelectDlg::SortRows(int column)
{
    SortPickerRows(m_rows, column);
    FillList();
}

void CNodelistSelectDlg::OnOK()
{
    ui::ListBox list(*this, kList);
    const int selected = list.CurSel();
    if (selected < 0)
        return;  // nothing chosen yet: the picker stays
    m_chosen = static_cast<int>(list.ItemData(selected));
    m_rows.clear();
    list.ResetContent();
    core::SaveDialogPos(Key(), this);
    EndDialog(ui::kIdOk);
}

void CNodelistSelectDlg::OnCancel()
{
    m_chosen = -1;
    EndDialog(ui::kIdCancel);
}

bool CNodelistSelectDlg::PreTranslateMouse(const ui::MouseEvent& event)
{
    // A press in the list opens the sort menu; elsewhere it is declined.
    if (event.button == ui::MouseButton::Right && event.down && event.control_id == kList) {
        ShowSortMenu(event.screen);
        return true;
    }
    return Dialog::PreTranslateMouse(event);
}

void CNodelistSelectDlg::ShowSortMenu(ui::Point screen)
{
    if (m_sort_menu)
        m_sort_menu(screen, this);
}

void CNodelistSelectDlg::OnSize(int, int)
{
    core::ResizeDialogLayout(*this, m_layout);
}

void CNodelistSelectDlg::OnPaint(ui::Painter& painter)
{
    core::DrawSizeGrip(*this, painter);
}

int ChooseNodeFromNodelist(const std::vector<core::NodeInfo>& results)
{
    CNodelistSelectDlg picker(results, {}, g_sort_menu);
    (void)picker.DoModal();
    return picker.Chosen();
}

void InstallNodePicker(SortMenu sort_menu)
{
    g_sort_menu = std::move(sort_menu);
    core::SetNodeChooser(&ChooseNodeFromNodelist);
}

}  // namespace mailproc
