#include "reader/mailops/area_select_dlg.h"

#include <array>
#include <mutex>

#include "core/catalog/show_message.h"
#include "core/dialogs/control_layout.h"
#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/dialogs/notices.h"
#include "core/lang/ui_language.h"
#include "core/mail/reader_state.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/user_area_order.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "reader/mailops/area_select_rows.h"
#include "reader/prefs/preference_dialogs.h"
#include "reader/reading/reader_switches.h"

namespace reader {

namespace {

namespace ui = platform::ui;
using D = CAreaSelectDlg;

constexpr int kTranslated[] = {D::kOk,  D::kCancel, D::kUserDisplay, D::kSave, D::kRest,    D::kCommentLabel,
                               D::kAdd, D::kDelete, D::kUp,          D::kDown, D::kTraffic, D::kHelp};
const ui::TemplateRegistration kRegistration{&CAreaSelectDlg::Template, kTranslated};

// The controls the user view enables.
constexpr int kEditing[] = {D::kSave, D::kRest, D::kComment, D::kAdd, D::kDelete, D::kUp, D::kDown};
constexpr int kSavedNoticeMs = 400;

ui::DialogTemplate DropDownTemplate()
{
    ui::DialogTemplate t = CAreaSelectDlg::Template();
    t.style = ui::dialog_style::Popup;
    return t;
}

void AddColumns(ui::Dialog& dialog, int id)
{
    ui::ListView list(dialog, id);
    list.SetExtendedStyle(true, false);
    list.InsertColumn(0, core::LangText2("Area", "Область"), 250);
    list.InsertColumn(1, core::LangText2("Total mails", "Всего писем"), 100);
    list.InsertColumn(2, core::LangText2("Unread mails", "Не прочитано"), 100);
    list.InsertColumn(3, core::LangText2("Area Description", "Описание области"), 250);
}

// A row as the list shows it: its TAB fields in the four columns; a comment line whole in the first.
void AddRow(ui::ListView& list, const std::string& line)
{
    if (line.starts_with(';')) {
        list.InsertItem(-1, line);
        return;
    }
    std::size_t start = 0;
    int row = -1;
    for (int column = 0; column < 4; ++column) {
        const std::size_t tab = column < 3 ? line.find('\t', start) : std::string::npos;
        const std::string field = start > line.size() ? std::string() : line.substr(start, tab - start);
        if (column == 0)
            row = list.InsertItem(-1, field);
        else
            list.SetItemText(row, column, field);
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
}

void SelectRow(ui::ListView& list, int row)
{
    list.SetSelected(-1, false);
    if (row < 0 || row >= list.Count())
        return;
    list.SetSelected(row, true);
    list.SetFocused(row);
    list.EnsureVisible(row);
}

int FirstSelected(const ui::Dialog& dialog, int id)
{
    return ui::ListView(const_cast<ui::Dialog&>(dialog), id).NextSelected(-1);
}

}  // namespace

CAreaSelectDlg::CAreaSelectDlg() : CAreaSelectDlg(Template(), false) {}

CAreaSelectDlg::CAreaSelectDlg(const ui::Rect& anchor, int window_right, int frame_width)
    : CAreaSelectDlg(DropDownTemplate(), true)
{
    m_anchor = anchor;
    m_window_right = window_right;
    m_frame_width = frame_width;
}

CAreaSelectDlg::CAreaSelectDlg(ui::DialogTemplate tmpl, bool drop_down)
    : Dialog(std::move(tmpl)), m_drop_down(drop_down)
{
    On(kUserDisplay, ui::Notify::Clicked, [this] { ShowView(GetCheck(kUserDisplay) != 0); });
    On(kAdd, ui::Notify::Clicked, [this] { AddComment(); });
    On(kDelete, ui::Notify::Clicked, [this] { DeleteLine(); });
    On(kUp, ui::Notify::Clicked, [this] { MoveLine(-1); });
    On(kDown, ui::Notify::Clicked, [this] { MoveLine(1); });
    On(kRest, ui::Notify::Clicked, [this] { AddRest(); });
    On(kSave, ui::Notify::Clicked, [this] { Save(); });
    On(kTraffic, ui::Notify::Clicked, [] { (void)PreferenceDialogs().Run(kAreaTraffic); });
    for (const int list : {kFullList, kUserList}) {
        On(list, ui::Notify::DoubleClicked, [this] { OnOK(); });
        On(list, ui::Notify::RightClicked, [this] { OnCancel(); });
    }
    OnTimer(kPickTimer, [this] {
        KillTimer(kPickTimer);
        OnOK();
    });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CAreaSelectDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    if (m_drop_down) {
        PlaceDropDown();
    } else {
        std::array<core::ControlLayout, 1> layout{};
        core::RestoreDialogLayout(Key(), *this, layout);
    }
    AddColumns(*this, kFullList);
    AddColumns(*this, kUserList);

    m_rows.clear();
    int count = 0;
    (void)core::DbGetAreaCount(count);
    ui::ListView full(*this, kFullList);
    for (int i = 0; i < count; ++i) {
        core::AreaRecord record;
        if (core::DbGetAreaByIndex(i, record) != core::AREADB_OK)
            break;
        m_rows.push_back(AreaSelectionRow(record));
        AddRow(full, m_rows.back());
    }
    SelectRow(full, core::CurrentArea().area_index);

    const bool user = core::ProfileGetInt(core::ProfileSection::Common, "ShortAreaList", 0) != 0;
    SetCheck(kUserDisplay, user ? 1 : 0);
    ShowView(user);
    SetFocus(user ? kUserList : kFullList);
    return false;
}

void CAreaSelectDlg::PlaceDropDown()
{
    const int height = ControlRect(kFullList).Height();
    const ui::Rect frame = DropDownRect(m_anchor, m_window_right, m_frame_width, height);
    MoveWindow(frame);
    // The lists fill the window; the buttons below them lie outside it, and the editing ones are hidden.
    const ui::Rect all{0, 0, frame.Width(), frame.Height()};
    MoveControl(kFullList, all, false);
    MoveControl(kUserList, all, false);
    for (const int id : kEditing)
        Show(id, false);
    Show(kCommentLabel, false);
    Show(kUserDisplay, false);
}

void CAreaSelectDlg::ShowView(bool user)
{
    for (const int id : kEditing)
        Enable(id, user);
    Show(kFullList, !user);
    Show(kUserList, user);
    if (!user)
        return;
    std::lock_guard lock(core::UserAreaOrderLock());
    core::CConfigList& list = core::UserAreaOrderList();
    std::vector<std::string> lines = list.Items();
    if (CleanUserAreaLines(lines, m_rows)) {
        list.Assign(lines);
        (void)list.SaveList(core::kUserAreaOrderFile, 0);
    }
    int select = -1;
    for (std::size_t i = 0; i < lines.size() && select < 0; ++i) {
        const int row = FullRowOfLine(lines[i], m_rows);
        if (row >= 0 && row == core::CurrentArea().area_index)
            select = static_cast<int>(i);
    }
    FillUserList(select);
}

void CAreaSelectDlg::FillUserList(int select)
{
    ui::ListView view(*this, kUserList);
    view.DeleteAllItems();
    std::lock_guard lock(core::UserAreaOrderLock());
    for (const std::string& line : core::UserAreaOrderList())
        AddRow(view, line);
    SelectRow(view, select);
}

int CAreaSelectDlg::SelectedUserLine() const
{
    return FirstSelected(*this, kUserList);
}

void CAreaSelectDlg::AddComment()
{
    std::lock_guard lock(core::UserAreaOrderLock());
    core::CConfigList& list = core::UserAreaOrderList();
    const int sel = SelectedUserLine();
    const int after = sel >= 0 ? sel : 0;
    const std::string line = ";" + Text(kComment);
    if (list.IsEmpty()) {
        list.AddTail(line);
        FillUserList(0);
        return;
    }
    list.InsertAfterIndex(after, line);
    FillUserList(after + 1);
}

void CAreaSelectDlg::DeleteLine()
{
    const int sel = SelectedUserLine();
    if (sel < 0)
        return;
    std::lock_guard lock(core::UserAreaOrderLock());
    core::CConfigList& list = core::UserAreaOrderList();
    list.RemoveItem(sel);
    FillUserList(std::min(sel, list.GetCount() - 1));
}

void CAreaSelectDlg::MoveLine(int step)
{
    const int sel = SelectedUserLine();
    std::lock_guard lock(core::UserAreaOrderLock());
    core::CConfigList& list = core::UserAreaOrderList();
    const int other = sel + step;
    if (sel < 0 || other < 0 || other >= list.GetCount())
        return;
    const std::string moved = list.GetAt(sel);
    list.SetItem(sel, list.GetAt(other));
    list.SetItem(other, moved);
    FillUserList(other);
}

void CAreaSelectDlg::AddRest()
{
    const std::string heading = core::LangText2("; --- Nonlisted Areas ---", "; --- Без описания ---");
    int added = 0;
    int heading_line = -1;
    {
        std::lock_guard lock(core::UserAreaOrderLock());
        core::CConfigList& list = core::UserAreaOrderList();
        std::vector<std::string> lines = list.Items();
        const std::size_t before = lines.size();
        added = AppendUnlistedAreas(lines, m_rows, heading);
        if (added == 0)
            return;
        heading_line = static_cast<int>(before);
        list.Assign(std::move(lines));
    }
    FillUserList(heading_line);
    core::ShowMessage("M_ADDANLA", added);
}

void CAreaSelectDlg::Save()
{
    {
        std::lock_guard lock(core::UserAreaOrderLock());
        (void)core::UserAreaOrderList().SaveList(core::kUserAreaOrderFile, 0);
    }
    core::ShowNotice2("Saved", "Сохранено", kSavedNoticeMs);
}

void CAreaSelectDlg::OnOK()
{
    const bool user = GetCheck(kUserDisplay) != 0;
    int area = -1;
    if (user) {
        const int sel = SelectedUserLine();
        std::lock_guard lock(core::UserAreaOrderLock());
        if (sel >= 0)
            area = FullRowOfLine(core::UserAreaOrderList().GetAt(sel), m_rows);
        if (area >= 0) {
            ui::ListView full(*this, kFullList);
            SelectRow(full, area);
        }
    } else {
        area = FirstSelected(*this, kFullList);
    }
    if (area < 0)
        return;
    core::CurrentArea().area_index = area;
    core::ProfileWriteInt(core::ProfileSection::Common, "ShortAreaList", user ? 1 : 0, false);
    ReaderSwitches switches = CurrentReaderSwitches();
    switches.short_area_list = user;
    SetReaderSwitches(switches);
    Close(ui::kIdOk);
}

void CAreaSelectDlg::OnCancel()
{
    {
        std::lock_guard lock(core::UserAreaOrderLock());
        core::CConfigList& list = core::UserAreaOrderList();
        list.RemoveAll();
        (void)list.LoadList(core::kUserAreaOrderFile, 0);
    }
    Close(ui::kIdCancel);
}

void CAreaSelectDlg::Close(int result)
{
    KillTimer(kPickTimer);
    if (!m_drop_down)
        core::SaveDialogPos(Key(), this);
    EndDialog(result);
}

bool CAreaSelectDlg::PreTranslateKey(const ui::KeyEvent& event)
{
    if (m_drop_down && event.key == ui::key::Tab)
        return true;
    return Dialog::PreTranslateKey(event);
}

bool CAreaSelectDlg::PreTranslateMouse(const ui::MouseEvent& event)
{
    if (!m_drop_down || !event.down || event.button != ui::MouseButton::Left)
        return false;
    const int shown = GetCheck(kUserDisplay) != 0 ? kUserList : kFullList;
    if (event.control_id == shown) {
        // The list selects the row under the pointer first; the choice follows at once.
        SetTimer(kPickTimer, 1);
        return false;
    }
    OnCancel();
    return true;
}

bool RunAreaSelection(bool drop_down, const ui::Dialog* main_window, const ui::Rect& anchor_in_client)
{
    if (!drop_down || !main_window) {
        CAreaSelectDlg dialog;
        return dialog.DoModal() == ui::kIdOk;
    }
    const ui::Rect window = main_window->WindowRect();
    const ui::Rect client = main_window->ClientRect();
    const int frame = std::max(0, (window.Width() - client.Width()) / 2);
    const int client_left = window.left + frame;
    const int client_top = window.bottom - frame - client.Height();
    const ui::Rect anchor = anchor_in_client.Offset(client_left, client_top);
    CAreaSelectDlg dialog(anchor, window.right, frame);
    return dialog.DoModal() == ui::kIdOk;
}

}  // namespace reader
