#include "reader/editor/recipient_list_dlg.h"

#include <optional>

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/text_file.h"
#include "reader/editor/recipient_lists.h"

namespace reader {
namespace {

namespace ui = platform::ui;
using D = CRecipientListDlg;

constexpr int kTranslated[] = {D::kDeleteGroup, D::kDeleteMember, D::kAddMember, D::kGroupsLabel, D::kMembersLabel,
                               D::kNameLabel,   D::kFidoLabel,    D::kAddGroup,  D::kHelp,        D::kGroupNameLabel,
                               D::kImport,      D::kCancel,       D::kSave};
const ui::TemplateRegistration kRegistration{&CRecipientListDlg::Template, kTranslated};
constexpr const char* kTextFilter = "Text files (*.txt)|*.txt|All files (*.*)|*.*||";
constexpr std::size_t kImportLine = 198;

using core::kFollowHeight;
using core::kFollowWidth;
constexpr int kDown = kFollowHeight;
constexpr int kRight = kFollowWidth;

// How each control follows a new size: both lists grow, the fields and buttons below them move down, the
// column of buttons moves right.
std::array<core::ControlLayout, 19> Layout()
{
    constexpr core::ControlRule kRules[] = {
        {D::kGroupsLabel, 0, 0, 0, 0},
        {D::kGroups, 0, 0, 0, kDown},
        {D::kMembersLabel, 0, 0, kRight, 0},
        {D::kMembers, 0, 0, kRight, kDown},
        {D::kGroupNameLabel, kDown, 0, 0, kDown},
        {D::kGroupName, kDown, 0, 0, kDown},
        {D::kAddGroup, kDown, 0, 0, kDown},
        {D::kDeleteGroup, kDown, 0, 0, kDown},
        {D::kNameLabel, kDown, 0, 0, kDown},
        {D::kName, kDown, 0, kRight, kDown},
        {D::kFidoLabel, kDown, 0, 0, kDown},
        {D::kFido, kDown, 0, kRight, kDown},
        {D::kAddMember, kDown, 0, 0, kDown},
        {D::kDeleteMember, kDown, 0, 0, kDown},
        {D::kImport, kDown, kRight, kRight, kDown},
        {D::kSave, kDown, kRight, kRight, kDown},
        {D::kCancel, kDown, kRight, kRight, kDown},
        {D::kHelp, kDown, kRight, kRight, kDown},
    };
    return core::LayoutTable<19>(kRules);
}

}  // namespace

CRecipientListDlg::CRecipientListDlg(core::CConfigList& groups)
    : Dialog(Template()), m_groups(groups), m_layout(Layout())
{
    using ui::Notify;
    On(kGroups, Notify::SelChange, [this] { ShowMembers(); });
    On(kGroups, Notify::DoubleClicked, [this] { OnChoose(); });
    On(kAddGroup, Notify::Clicked, [this] { OnAddGroup(); });
    On(kDeleteGroup, Notify::Clicked, [this] { OnDeleteGroup(); });
    On(kAddMember, Notify::Clicked, [this] { OnAddMember(); });
    On(kDeleteMember, Notify::Clicked, [this] { OnDeleteMember(); });
    On(kImport, Notify::Clicked, [this] { OnImport(); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CRecipientListDlg::OnInitDialog()
{
    core::RestoreDialogLayout(Key(), *this, m_layout);
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox members(*this, kMembers);
    members.SetTabStops({90, 200});
    members.SetHorizontalExtent(500);
    ui::ListBox(*this, kGroups).SetHorizontalExtent(300);
    m_chosen.clear();
    ShowGroups(0);
    return true;
}

void CRecipientListDlg::ShowGroups(int select)
{
    ui::ListBox list(*this, kGroups);
    list.ResetContent();
    for (int i = 0; i < m_groups.GetCount(); ++i)
        list.AddString(m_groups.GetItemField(i, 0));
    if (select >= 0 && select < list.Count())
        list.SetCurSel(select);
    ShowMembers();
}

int CRecipientListDlg::SelectedGroup()
{
    const int n = ui::ListBox(*this, kGroups).CurSel();
    return n >= 0 && n < m_groups.GetCount() ? n : -1;
}

void CRecipientListDlg::ShowMembers()
{
    ui::ListBox list(*this, kMembers);
    list.ResetContent();
    const int n = SelectedGroup();
    if (n < 0)
        return;
    for (const GroupMember& m : GroupMembers(m_groups.GetAt(n)))
        list.AddString(m.name + "\t" + m.address);
}

void CRecipientListDlg::RebuildGroup()
{
    const int n = SelectedGroup();
    if (n < 0)
        return;
    std::vector<GroupMember> members;
    ui::ListBox list(*this, kMembers);
    for (int i = 0; i < list.Count(); ++i) {
        const std::string line = list.Text(i);
        const std::size_t tab = line.find('\t');
        members.push_back({line.substr(0, tab), tab == std::string::npos ? std::string() : line.substr(tab + 1)});
    }
    m_groups.SetItem(n, GroupLine(m_groups.GetItemField(n, 0), members));
}

void CRecipientListDlg::OnAddGroup()
{
    const std::string name = Text(kGroupName);
    if (name.empty())
        return;
    m_groups.AddTail(GroupLine(name, {}));
    ShowGroups(m_groups.GetCount() - 1);
}

void CRecipientListDlg::OnDeleteGroup()
{
    const int n = SelectedGroup();
    if (n < 0) {
        core::ShowMessage("W_NOGRPSEL");
        return;
    }
    m_groups.RemoveItem(n);
    ShowGroups(0);
}

bool CRecipientListDlg::AddMember(const std::string& name, const std::string& address)
{
    if (SelectedGroup() < 0) {
        core::ShowMessage("W_NOGRPSEL");
        return false;
    }
    if (!ValidMemberName(name)) {
        core::ShowMessage("E_INVALDNAMEF");
        return false;
    }
    if (!ValidMemberAddress(address)) {
        core::ShowMessage("E_INVALDFIDOA");
        return false;
    }
    ui::ListBox(*this, kMembers).AddString(name + "\t" + address);
    RebuildGroup();
    return true;
}

void CRecipientListDlg::OnAddMember()
{
    if (AddMember(Text(kName), Text(kFido)))
        SetFocus(kName);
}

void CRecipientListDlg::OnDeleteMember()
{
    if (SelectedGroup() < 0) {
        core::ShowMessage("W_NOGRPSEL");
        return;
    }
    ui::ListBox list(*this, kMembers);
    const int m = list.CurSel();
    if (m < 0)
        return;
    list.DeleteString(m);
    RebuildGroup();
}

void CRecipientListDlg::OnImport()
{
    ui::FileDialogRequest request;
    request.filter = kTextFilter;
    const std::optional<std::string> path = ui::RunFileDialog(request, this);
    if (!path)
        return;
    platform::win::TextReader reader;
    if (reader.Open(*path) != platform::win::FileError::None) {
        core::ShowMessage("E_CANOPIM", path->c_str());
        return;
    }
    std::string line;
    while (reader.ReadLine(line, kImportLine)) {
        GroupMember m;
        if (ParseImportLine(line, m) && !AddMember(m.name, m.address))
            break;
    }
}

void CRecipientListDlg::OnChoose()
{
    const int n = SelectedGroup();
    if (n < 0)
        return;
    m_chosen = m_groups.GetItemField(n, 0);
    (void)m_groups.SaveList(kReceiverFile, 0);
    EndDialog(ui::kIdOk);
}

void CRecipientListDlg::OnSize(int, int)
{
    core::ResizeDialogLayout(*this, m_layout);
}

void CRecipientListDlg::OnPaint(ui::Painter& painter)
{
    core::DrawSizeGrip(*this, painter);
}

void CRecipientListDlg::OnOK()
{
    core::SaveDialogPos(Key(), this);
    (void)m_groups.SaveList(kReceiverFile, 0);
    EndDialog(ui::kIdOk);
}

void CRecipientListDlg::OnCancel()
{
    core::SaveDialogPos(Key(), this);
    (void)m_groups.LoadList(kReceiverFile, 0);
    EndDialog(ui::kIdCancel);
}

}  // namespace reader
