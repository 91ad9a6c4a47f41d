#include "basetool/main_window.h"

#include <charconv>

#include "basetool/tool_boxes.h"
#include "basetool/tool_help.h"
#include "basetool/tool_menu_items.h"
#include "basetool/tool_program.h"
#include "basetool/tool_routines.h"
#include "basetool/tool_text.h"
#include "basetool/tool_time.h"
#include "basetool/wwd.h"
#include "core/msgbase/area_record.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_box.h"
#include "platform/ui/menu.h"
#include "platform/ui/template_registry.h"
#include "platform/win/path_names.h"

namespace basetool {
namespace {

namespace ui = platform::ui;
using M = MainCommand;

// The tool speaks Russian alone: no text of the window is translated.
const ui::TemplateRegistration kRegistration{&ToolMainWindow::Template};

// The commands of the tool buttons, in their order.
constexpr MainCommand kToolCommands[] = {M::Open,   M::Save,  M::Truncate,      M::EditHeaders,
                                         M::Export, M::Check, M::ArchiveEditor, M::Help};
// The list's context menu.
constexpr MainCommand kContextCommands[] = {M::Statistics,  M::Save,   M::Add,   M::Delete,
                                            M::EditHeaders, M::Export, M::Check, M::Erase};

// The editor's controls: disabled with the list-bound commands.
constexpr int kEditorControls[] = {
    ToolMainWindow::kEchoTag,     ToolMainWindow::kFileName,     ToolMainWindow::kBrowse,
    ToolMainWindow::kAka,         ToolMainWindow::kUplink,       ToolMainWindow::kDescription,
    ToolMainWindow::kGroup,       ToolMainWindow::kMessages,     ToolMainWindow::kCopies,
    ToolMainWindow::kCheckCreate, ToolMainWindow::kDaysCreate,   ToolMainWindow::kCheckRecv,
    ToolMainWindow::kDaysRecv,    ToolMainWindow::kCheckMax,     ToolMainWindow::kMaxMessages,
    ToolMainWindow::kAddDays,     ToolMainWindow::kCreated,      ToolMainWindow::kStoreButton,
    ToolMainWindow::kAddButton,   ToolMainWindow::kDeleteButton, ToolMainWindow::kAreaList};

std::string MenuText(MainCommand c)
{
    const MainCommandInfo& info = MainCommandOf(c);
    std::string text = ToolText(info.caption);
    if (*info.shortcut)
        text += std::string("\t") + info.shortcut;
    return text;
}

ui::MenuItem Item(MainCommand c)
{
    return ui::MenuItem{ToolMainWindow::CommandId(c), MenuText(c), 0, {}};
}

ui::MenuItem Separator()
{
    return ui::MenuItem{0, {}, ui::menu_flag::Separator, {}};
}

ui::MenuTemplate MainMenu()
{
    return {
        1,
        {MenuPopup("&Файл", {Item(M::Open), Item(M::Save), Item(M::SaveAs), Separator(), Item(M::Exit)}),
         MenuPopup("&Правка", {Item(M::Store), Item(M::Add), Item(M::Delete), Separator(), Item(M::InsertNetmail),
                               Item(M::InsertLocalmail), Item(M::Truncate)}),
         MenuPopup("&База писем", {Item(M::EditHeaders), Item(M::Export), Item(M::Statistics), Item(M::SubscriberList),
                                   Separator(), Item(M::Check), Item(M::RebuildHeaders), Item(M::Erase)}),
         MenuPopup("&Архивы баз", {Item(M::ArchiveEditor), Item(M::Backup), Item(M::Restore)}),
         MenuPopup("П&омощь", {Item(M::Help), Item(M::HelpContents), Item(M::About)})}};
}

ui::AcceleratorTable Accelerators()
{
    using namespace ui;
    auto a = [](int key, unsigned mods, MainCommand c) { return Accelerator{key, mods, ToolMainWindow::CommandId(c)}; };
    return {a('O', mod::Ctrl, M::Open),
            a('S', mod::Ctrl, M::Save),
            a(key::F2, 0, M::Store),
            a('V', mod::Ctrl, M::Add),
            a('X', mod::Ctrl, M::Delete),
            a('N', mod::Ctrl, M::InsertNetmail),
            a('M', mod::Ctrl, M::EditHeaders),
            a('E', mod::Ctrl, M::Export),
            a('I', mod::Ctrl, M::Statistics),
            a('R', mod::Ctrl, M::Check),
            a('J', mod::Ctrl, M::ArchiveEditor),
            a('A', mod::Ctrl | mod::Alt, M::Backup),
            a('U', mod::Ctrl | mod::Alt, M::Restore),
            a(key::F1, 0, M::Help)};
}

}  // namespace

ToolMainWindow::ToolMainWindow(ToolProgram& program) : Dialog(Template()), m_program(program)
{
    Wire();
}

void ToolMainWindow::Wire()
{
    for (const MainCommandInfo& info : MainCommands()) {
        const MainCommand c = info.command;
        On(CommandId(c), ui::Notify::Clicked, [this, c] { RunCommand(c); });
    }
    for (std::size_t i = 0; i < std::size(kToolCommands); ++i) {
        const MainCommand c = kToolCommands[i];
        const int id = kToolButtons + static_cast<int>(i);
        On(id, ui::Notify::Clicked, [this, c] { RunCommand(c); });
        On(id, ui::Notify::MouseEnter, [this, id] { ShowHint(id); });
        On(id, ui::Notify::MouseLeave, [this] { SetText(kPanel1, ""); });
    }
    On(kStoreButton, ui::Notify::Clicked, [this] { RunCommand(M::Store); });
    On(kAddButton, ui::Notify::Clicked, [this] { RunCommand(M::Add); });
    On(kDeleteButton, ui::Notify::Clicked, [this] { RunCommand(M::Delete); });
    On(kBrowse, ui::Notify::Clicked, [this] { Browse(); });
    On(kAreaList, ui::Notify::SelChange, [this] { ShowArea(); });
    On(kAreaList, ui::Notify::DoubleClicked, [this] { RunCommand(M::EditHeaders); });
    On(kAreaList, ui::Notify::RightClicked, [this] { ContextMenu(); });
    On(kEchoTag, ui::Notify::KillFocus, [this] {
        std::string tag = Text(kEchoTag);
        for (char& c : tag)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        SetText(kEchoTag, tag);
    });
}

bool ToolMainWindow::OnInitDialog()
{
    SetMenu(MainMenu());
    SetAccelerators(Accelerators());
    if (m_program.Wwd().Loaded()) {
        FillAreaList();
        SelectLine(0);
        ShowArea();
    }
    ShowCount();
    ApplyEnabling();
    return true;
}

void ToolMainWindow::OnCancel()
{
    EndDialog(ui::kIdCancel);
}

bool ToolMainWindow::PreTranslateKey(const ui::KeyEvent& event)
{
    if (event.down && event.key == ui::key::Return && event.mods == 0 && event.control_id == kAreaList) {
        RunCommand(M::EditHeaders);
        return true;
    }
    return Dialog::PreTranslateKey(event);
}

void ToolMainWindow::ShowHint(int control_id)
{
    const std::size_t i = static_cast<std::size_t>(control_id - kToolButtons);
    if (i < std::size(kToolCommands))
        SetText(kPanel1, ToolText(MainCommandOf(kToolCommands[i]).caption));
}

int ToolMainWindow::SelectedLine() const
{
    return ui::ListBox(const_cast<ToolMainWindow&>(*this), kAreaList).CurSel();
}

void ToolMainWindow::SelectLine(int line)
{
    ui::ListBox list(*this, kAreaList);
    list.SetSel(-1, false);
    if (line >= 0 && line < list.Count()) {
        list.SetCurSel(line);
        list.SetSel(line, true);
    }
}

std::vector<bool> ToolMainWindow::Selection() const
{
    ui::ListBox list(const_cast<ToolMainWindow&>(*this), kAreaList);
    std::vector<bool> selected(static_cast<std::size_t>(list.Count()), false);
    for (const int i : list.SelectedItems())
        if (i >= 0 && static_cast<std::size_t>(i) < selected.size())
            selected[static_cast<std::size_t>(i)] = true;
    return selected;
}

void ToolMainWindow::ShowCount()
{
    SetText(kPanel0, std::to_string(m_program.Wwd().GetCount()) + ToolText(" областей"));
}

void ToolMainWindow::FillAreaList()
{
    TWWD& wwd = m_program.Wwd();
    ui::ListBox list(*this, kAreaList);
    const int remembered = list.CurSel();
    list.ResetContent();
    for (int i = 0; i < wwd.GetCount(); ++i) {
        wwd.SelectRecord(i);
        list.AddString(wwd.GetEchoTag());
    }
    wwd.RecountMessages();
    const int count = list.Count();
    SelectLine(remembered >= count ? count - 1 : std::max(remembered, 0));
    ShowArea();
    ApplyEnabling();
}

void ToolMainWindow::ShowArea()
{
    TWWD& wwd = m_program.Wwd();
    const int line = SelectedLine();
    if (wwd.GetCount() > 0 && line >= 0) {
        wwd.SelectRecord(line);
        SetText(kEchoTag, wwd.GetEchoTag());
        SetText(kIndex, std::to_string(wwd.GetIndex()));
        SetText(kFileName, wwd.GetBaseName());
        SetText(kAka, wwd.GetAka());
        SetText(kUplink, wwd.GetUplink());
        SetText(kDescription, wwd.GetDescription());
        SetText(kGroup, wwd.GetGroup());
        SetText(kMessages, std::to_string(wwd.GetMessageCount()));
        SetCheck(kCopies, wwd.GetLocalMail());
        SetCheck(kCheckCreate, wwd.GetCheckCreate());
        SetText(kDaysCreate, std::to_string(wwd.GetDaysCreate()));
        SetCheck(kCheckRecv, wwd.GetCheckRecv());
        SetText(kDaysRecv, std::to_string(wwd.GetDaysRecv()));
        SetCheck(kCheckMax, wwd.GetCheckMax());
        SetText(kMaxMessages, std::to_string(wwd.GetMaxMsg()));
        SetText(kAddDays, std::to_string(wwd.GetAddDays()));
        const double created = UnixToDateTime(wwd.GetCreationTime());
        SetText(kCreated, ShortDateText(created) + " " + LongTimeText(created));
    }
    ShowCount();
    if (wwd.Loaded())
        SetCaption("VESK Tool ver." + GetExeVersion() + " - " + ExpandFileName(wwd.GetFileName()));
}

namespace {

bool ReadInt(const std::string& text, std::int32_t& out)
{
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, out);
    if (r.ec != std::errc() || r.ptr != end || text.empty()) {
        (void)ShowToolBox("NotAnInteger", {text});
        return false;
    }
    return true;
}

}  // namespace

bool ToolMainWindow::StoreArea()
{
    std::int32_t count = 0, days_create = 0, days_recv = 0, max_msg = 0, add_days = 0;
    double created = 0;
    if (!ReadInt(Text(kMessages), count) || !ReadInt(Text(kDaysCreate), days_create) ||
        !ReadInt(Text(kDaysRecv), days_recv) || !ReadInt(Text(kMaxMessages), max_msg) ||
        !ReadInt(Text(kAddDays), add_days))
        return false;
    // The station names an area's files by eight digits; any other name could lead out of the base's folder.
    if (!core::IsEightDigitBaseName(Text(kFileName))) {
        (void)ShowToolBox("BadBaseName", {Text(kFileName)});
        return false;
    }
    if (!ParseDateTimeText(Text(kCreated), created)) {
        (void)ShowToolBox("NotADate", {Text(kCreated)});
        return false;
    }
    TWWD& wwd = m_program.Wwd();
    wwd.SetRecordSize(TWWD::kRecordSize);
    wwd.SetEchoTag(Text(kEchoTag));
    wwd.SetBaseName(Text(kFileName));
    wwd.SetUplink(Text(kUplink));
    wwd.SetAka(Text(kAka));
    wwd.SetGroup(Text(kGroup));
    wwd.SetDescription(Text(kDescription));
    wwd.SetLocalMail(GetCheck(kCopies) != 0);
    wwd.SetMessageCount(count);
    wwd.SetDaysCreate(days_create);
    wwd.SetDaysRecv(days_recv);
    wwd.SetMaxMsg(max_msg);
    wwd.SetAddDays(add_days);
    wwd.SetCheckCreate(GetCheck(kCheckCreate) != 0);
    wwd.SetCheckRecv(GetCheck(kCheckRecv) != 0);
    wwd.SetCheckMax(GetCheck(kCheckMax) != 0);
    wwd.SetCreationTime(static_cast<std::int32_t>(DateTimeToUnix(created)));
    wwd.SetMagicID();
    return true;
}

void ToolMainWindow::ApplyEnabling()
{
    IdleState state;
    state.active = ActiveWindow::Main;
    state.areas = m_program.Wwd().GetCount();
    state.buffered_mails = m_program.Buffer().GetCount();
    const IdleEnabling e = IdleRules(state);
    const bool on = e.main_list_bound.value_or(true);
    for (const MainCommandInfo& info : MainCommands())
        if (info.list_bound)
            EnableMenuItem(CommandId(info.command), on);
    for (std::size_t i = 0; i < std::size(kToolCommands); ++i)
        Enable(kToolButtons + static_cast<int>(i), MainCommandEnabled(kToolCommands[i], state.areas));
    for (const int id : kEditorControls)
        Enable(id, on);
    Enable(kAreaFrame, on);
    Enable(kEditorFrame, on);
    DrawMenuBar();
}

void ToolMainWindow::ContextMenu()
{
    ui::Menu menu;
    for (const MainCommand c : kContextCommands)
        menu.Append(CommandId(c), ToolText(MainCommandOf(c).caption),
                    MainCommandEnabled(c, m_program.Wwd().GetCount()) ? 0 : ui::menu_flag::Grayed);
    const ui::Rect r = ControlRect(kAreaList);
    const int chosen = ui::TrackPopupMenu(menu, {r.left, r.top}, this);
    if (chosen >= kCommandBase)
        RunCommand(static_cast<MainCommand>(chosen - kCommandBase));
}

void ToolMainWindow::RunCommand(MainCommand c)
{
    if (!MainCommandEnabled(c, m_program.Wwd().GetCount()))
        return;
    const std::string area_file = m_program.Wwd().GetDirectory() + Text(kFileName);
    switch (c) {
    case M::Open: Open(); break;
    case M::Save: Save(); break;
    case M::SaveAs: SaveAs(); break;
    case M::Exit: OnCancel(); break;
    case M::Store:
        if (StoreArea())
            FillAreaList();
        break;
    case M::Add: Add(); break;
    case M::Delete: Delete(); break;
    case M::InsertNetmail: InsertFixedArea(true); break;
    case M::InsertLocalmail: InsertFixedArea(false); break;
    case M::Truncate: Truncate(); break;
    case M::EditHeaders:
        if (m_program.Windows().header_editor)
            m_program.Windows().header_editor(m_program, area_file + ".hdr");
        break;
    case M::Export:
        (void)ExportDlg(m_program, m_export, Selection()).DoModal();
        FillAreaList();
        break;
    case M::Statistics: Statistics(); break;
    case M::SubscriberList: SubscriberList(); break;
    case M::Check: Check(); break;
    case M::RebuildHeaders: RebuildHeaders(); break;
    case M::Erase: Erase(); break;
    case M::ArchiveEditor:
        if (m_program.Windows().zvmf_editor)
            m_program.Windows().zvmf_editor(m_program, {});
        break;
    case M::Backup: Backup(); break;
    case M::Restore: Restore(); break;
    case M::Help: (void)ShowToolHelp(m_program.Paths(), kHelpContext); break;
    case M::HelpContents: (void)ShowToolHelp(m_program.Paths(), 0); break;
    case M::About: (void)ShowToolHelp(m_program.Paths(), 101); break;
    }
    ApplyEnabling();
}

}  // namespace basetool
