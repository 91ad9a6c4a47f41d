#include "reader/editor/address_book_dlg.h"

#include "core/config/tab_fields.h"
#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "reader/editor/address_book_exchange.h"
#include "reader/editor/gate_cfg_dlg.h"
#include "reader/editor/recipient_list_dlg.h"
#include "reader/menus/context_menus.h"

namespace reader {
namespace {

namespace ui = platform::ui;
using D = CAddressBookDlg;

constexpr int kTranslated[] = {D::kUse,       D::kCancel,       D::kAdd,           D::kDelete, D::kNameLabel,
                               D::kFidoLabel, D::kCommentLabel, D::kNicknameLabel, D::kSet,    D::kReceiveLists,
                               D::kFrame,     D::kOptionsHint,  D::kListLabel,     D::kGate,   D::kHelp};
const ui::TemplateRegistration kRegistration{&CAddressBookDlg::Template, kTranslated};
constexpr int kFields[] = {D::kName, D::kFido, D::kComment, D::kNickname};

using core::kFollowHeight;
using core::kFollowWidth;
constexpr int kDown = kFollowHeight;
constexpr int kRight = kFollowWidth;

// How each control follows a new size: the list grows, the entry frame moves down and widens, the button column
// moves right (its last two buttons down too).
std::array<core::ControlLayout, 21> Layout()
{
    constexpr core::ControlRule kRules[] = {
        {D::kListLabel, 0, 0, kRight, 0},
        {D::kList, 0, 0, kRight, kDown},
        {D::kFrame, kDown, 0, kRight, kDown},
        {D::kNameLabel, kDown, 0, 0, kDown},
        {D::kName, kDown, 0, kRight, kDown},
        {D::kFidoLabel, kDown, 0, 0, kDown},
        {D::kFido, kDown, 0, 0, kDown},
        {D::kNicknameLabel, kDown, 0, 0, kDown},
        {D::kNickname, kDown, 0, 0, kDown},
        {D::kCommentLabel, kDown, 0, 0, kDown},
        {D::kComment, kDown, 0, kRight, kDown},
        {D::kOptionsHint, kDown, 0, kRight, kDown},
        {D::kUse, 0, kRight, kRight, 0},
        {D::kAdd, 0, kRight, kRight, 0},
        {D::kSet, 0, kRight, kRight, 0},
        {D::kDelete, 0, kRight, kRight, 0},
        {D::kReceiveLists, 0, kRight, kRight, 0},
        {D::kGate, 0, kRight, kRight, 0},
        {D::kCancel, kDown, kRight, kRight, kDown},
        {D::kHelp, kDown, kRight, kRight, kDown},
    };
    return core::LayoutTable<21>(kRules);
}

}  // namespace

CAddressBookDlg::CAddressBookDlg(core::CConfigList& book, core::CConfigList& groups, std::string name,
                                 std::string address)
    : Dialog(Template()), m_book(book), m_groups(groups), m_name(std::move(name)), m_address(std::move(address)),
      m_layout(Layout())
{
    using ui::Notify;
    On(kList, Notify::SelChange, [this] { ShowEntry(); });
    On(kList, Notify::DoubleClicked, [this] {
        Pick();
        AddressBookResult().double_clicked = true;
    });
    On(kAdd, Notify::Clicked, [this] {
        m_book.AddTail(EditedEntry());
        ShowList(m_book.GetCount() - 1);
        (void)m_book.SaveList(kAddressBookFile, 0);
    });
    On(kSet, Notify::Clicked, [this] {
        const int n = ui::ListBox(*this, kList).CurSel();
        if (n < 0 || n >= m_book.GetCount())
            return;
        m_book.SetItem(n, EditedEntry());
        ShowList(n);
    });
    On(kDelete, Notify::Clicked, [this] {
        const int n = ui::ListBox(*this, kList).CurSel();
        if (n < 0 || n >= m_book.GetCount())
            return;
        m_book.RemoveItem(n);
        ShowList(std::min(n, m_book.GetCount() - 1));
    });
    On(kReceiveLists, Notify::Clicked, [this] {
        CRecipientListDlg lists(m_groups);
        (void)lists.DoModal();
        if (lists.ChosenGroup().empty())
            return;
        AddressBookResult() = {};
        AddressBookResult().group = lists.ChosenGroup();
        core::SaveDialogPos(Key(), this);
        (void)m_book.SaveList(kAddressBookFile, 0);
        EndDialog(ui::kIdOk);
    });
    On(kGate, Notify::Clicked, [this] {
        CGateCfgDlg gate;
        (void)gate.DoModal();
        SetFocus(kList);
    });
    On(kSortName, Notify::Clicked, [this] { Sort(0); });
    On(kSortFido, Notify::Clicked, [this] { Sort(1); });
    On(kSortComment, Notify::Clicked, [this] { Sort(2); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CAddressBookDlg::OnInitDialog()
{
    core::RestoreDialogLayout(Key(), *this, m_layout);
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox list(*this, kList);
    list.SetHorizontalExtent(800);
    list.SetTabStops({90, 150});
    m_saved = m_book;
    ShowList(-1);
    SetText(kName, m_name);
    SetText(kFido, m_address);
    if (!m_name.empty()) {
        const int found = list.FindPrefix(m_name);
        if (found >= 0) {
            list.SetCurSel(found);
            ShowEntry();
        }
    }
    SetFocus(kList);
    return true;
}

void CAddressBookDlg::ShowList(int select)
{
    ui::ListBox list(*this, kList);
    list.ResetContent();
    for (const std::string& entry : m_book)
        list.AddString(entry);
    if (select >= 0 && select < list.Count())
        list.SetCurSel(select);
}

void CAddressBookDlg::ShowEntry()
{
    const int n = ui::ListBox(*this, kList).CurSel();
    if (n < 0 || n >= m_book.GetCount())
        return;
    for (int f = 0; f < 4; ++f)
        SetText(kFields[f], m_book.GetItemField(n, f));
}

std::string CAddressBookDlg::EditedEntry() const
{
    return Text(kName) + "\t" + Text(kFido) + "\t" + Text(kComment) + "\t" + Text(kNickname);
}

void CAddressBookDlg::Pick()
{
    const int n = ui::ListBox(*this, kList).CurSel();
    AddressBookExchange& x = AddressBookResult();
    x = {};
    if (n >= 0 && n < m_book.GetCount()) {
        x.picked = true;
        x.name = m_book.GetItemField(n, 0);
        x.address = m_book.GetItemField(n, 1);
        x.options = m_book.GetItemField(n, 2);
    }
    core::SaveDialogPos(Key(), this);
    (void)m_book.SaveList(kAddressBookFile, 0);
    EndDialog(ui::kIdOk);
}

void CAddressBookDlg::Sort(int field)
{
    m_book.SortByColumn(field, false);
    ShowList(-1);
}

void CAddressBookDlg::OnOK()
{
    Pick();
}

void CAddressBookDlg::OnCancel()
{
    m_book = m_saved;
    core::SaveDialogPos(Key(), this);
    (void)m_book.SaveList(kAddressBookFile, 0);
    AddressBookResult() = {};
    EndDialog(ui::kIdCancel);
}

void CAddressBookDlg::OnSize(int, int)
{
    core::ResizeDialogLayout(*this, m_layout);
}

void CAddressBookDlg::OnPaint(ui::Painter& painter)
{
    core::DrawSizeGrip(*this, painter);
}

bool CAddressBookDlg::PreTranslateMouse(const ui::MouseEvent& event)
{
    if (event.button != ui::MouseButton::Right || !event.down || event.control_id != kList)
        return false;
    (void)ShowContextMenu(ContextMenu::AddressBook, event.screen, this);
    return true;
}

}  // namespace reader
