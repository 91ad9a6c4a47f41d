#include "basetool/export_dlg.h"

#include <algorithm>

#include "basetool/archive_window.h"
#include "basetool/tool_boxes.h"
#include "basetool/tool_help.h"
#include "basetool/tool_program.h"
#include "basetool/tool_routines.h"
#include "basetool/tool_text.h"
#include "basetool/tool_time.h"
#include "platform/ui/box_style.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/list_box.h"
#include "platform/ui/range_controls.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/template_registry.h"
#include "platform/ui/work_window.h"
#include "platform/win/file_system.h"

namespace basetool {
namespace {

namespace ui = platform::ui;
namespace pw = platform::win;

// The tool speaks Russian alone: no text of the window is translated.
const ui::TemplateRegistration kRegistration{&ExportDlg::Template};

constexpr int kTextControls[] = {ExportDlg::kCodePageFrame, ExportDlg::kWindows,   ExportDlg::kDos,
                                 ExportDlg::kKludgeFrame,   ExportDlg::kKludgesIn, ExportDlg::kKludgesOut};
constexpr int kZvmfControls[] = {ExportDlg::kNamesFrame, ExportDlg::kNamesDate, ExportDlg::kNamesTag,
                                 ExportDlg::kExistFrame, ExportDlg::kAppend,    ExportDlg::kOverwrite,
                                 ExportDlg::kAsk};
// What a run disables: the pages and the emptying choice.
constexpr int kOptions[] = {ExportDlg::kPages,      ExportDlg::kWindows,   ExportDlg::kDos,      ExportDlg::kKludgesIn,
                            ExportDlg::kKludgesOut, ExportDlg::kNamesDate, ExportDlg::kNamesTag, ExportDlg::kAppend,
                            ExportDlg::kOverwrite,  ExportDlg::kAsk,       ExportDlg::kKeep,     ExportDlg::kEmptyAsk,
                            ExportDlg::kEmptyAlways};

}  // namespace

ExportDlg::ExportDlg(ToolProgram& program, ExportSession& session, std::vector<bool> selected)
    : Dialog(Template()), m_program(program), m_session(session), m_selected(std::move(selected))
{
    On(kStart, ui::Notify::Clicked, [this] { StartOrStop(); });
    On(kExit, ui::Notify::Clicked, [this] { OnCancel(); });
    On(kHelp, ui::Notify::Clicked, [this] { (void)ShowToolHelp(m_program.Paths(), kHelpContext); });
    On(kBrowse, ui::Notify::Clicked, [this] { Browse(); });
    On(kPages, ui::Notify::SelChange, [this] {
        ShowPage(ui::TabControl(*this, kPages).CurSel() == kTextPage ? ExportFormat::Text : ExportFormat::Zvmf);
    });
    On(kProtocol, ui::Notify::DoubleClicked, [this] { ClearProtocol(); });
    m_session.protocol.SetOnLine([this](const std::string& line) {
        if (!HasControl(kProtocol))
            return;
        ui::ListBox list(*this, kProtocol);
        list.SetTopIndex(list.AddString(line));
    });
}

bool ExportDlg::OnInitDialog()
{
    ui::TabControl pages(*this, kPages);
    pages.SetPage(kTextPage, {std::begin(kTextControls), std::end(kTextControls)});
    pages.SetPage(kZvmfPage, {std::begin(kZvmfControls), std::end(kZvmfControls)});
    ShowOptions();
    ui::ListBox list(*this, kProtocol);
    list.ResetContent();
    for (const std::string& line : m_session.protocol.Lines())
        list.AddString(line);
    std::string& folder = m_program.Settings().path2export;
    if (folder.empty())
        folder = pw::GetCurrentDirectory();
    folder = AddBackslash(folder);
    SetText(kFolder, folder);
    TWWD& wwd = m_program.Wwd();
    int count = 0;
    for (std::size_t i = 0; i < m_selected.size() && i < static_cast<std::size_t>(wwd.GetCount()); ++i) {
        if (!m_selected[i])
            continue;
        ++count;
        wwd.SelectRecord(static_cast<int>(i));
        m_session.protocol.LogLine(ToolText("Будет обработана область ") + wwd.GetEchoTag());
    }
    SetText(kStatus, ToolText("Выделено ") + std::to_string(count) + ToolText(" областей"));
    m_stop = false;
    ShowRunState();
    return true;
}

void ExportDlg::OnCancel()
{
    if (!m_running)
        Dialog::OnCancel();
}

void ExportDlg::OnOK()
{
    if (!m_running)
        Dialog::OnOK();
}

void ExportDlg::ShowOptions()
{
    const ExportOptions& o = m_session.options;
    SetCheck(o.code_page == ExportCodePage::Windows ? kWindows : kDos, 1);
    SetCheck(o.kludges ? kKludgesIn : kKludgesOut, 1);
    SetCheck(o.names == ExportNames::TagAndDate ? kNamesDate : kNamesTag, 1);
    SetCheck(o.if_exists == ExportIfExists::Append      ? kAppend
             : o.if_exists == ExportIfExists::Overwrite ? kOverwrite
                                                        : kAsk,
             1);
    SetCheck(o.emptying == ExportEmptying::Keep  ? kKeep
             : o.emptying == ExportEmptying::Ask ? kEmptyAsk
                                                 : kEmptyAlways,
             1);
    ShowPage(o.format);
}

void ExportDlg::ShowPage(ExportFormat format)
{
    m_session.options.format = format;
    ui::TabControl(*this, kPages).SetCurSel(format == ExportFormat::Text ? kTextPage : kZvmfPage);
}

void ExportDlg::KeepOptions()
{
    ExportOptions& o = m_session.options;
    o.code_page = GetCheck(kDos) != 0 ? ExportCodePage::Dos : ExportCodePage::Windows;
    o.kludges = GetCheck(kKludgesIn) != 0;
    o.names = GetCheck(kNamesDate) != 0 ? ExportNames::TagAndDate : ExportNames::Tag;
    o.if_exists = GetCheck(kOverwrite) != 0 ? ExportIfExists::Overwrite
                  : GetCheck(kAsk) != 0     ? ExportIfExists::Ask
                                            : ExportIfExists::Append;
    o.emptying = GetCheck(kEmptyAsk) != 0      ? ExportEmptying::Ask
                 : GetCheck(kEmptyAlways) != 0 ? ExportEmptying::Always
                                               : ExportEmptying::Keep;
}

void ExportDlg::ShowRunState()
{
    SetText(kStart, ToolText(m_running ? "Прервать" : "&Начать"));
    Enable(kExit, !m_running);
    for (const int id : kOptions)
        Enable(id, !m_running);
}

void ExportDlg::StartOrStop()
{
    if (m_running)
        m_stop = true;  // asked about before the next area
    else
        Start();
}

bool ExportDlg::ReadyFolder(std::string& folder)
{
    folder = AddBackslash(Text(kFolder));
    SetText(kFolder, folder);
    if (folder.empty() || !pw::IsDirectory(folder)) {
        if (ShowToolBox("ExportCreateFolder") == ui::kIdCancel)
            return false;
        if (folder.empty() || pw::CreateDirectoryPath(folder) != pw::FileError::None || !pw::IsDirectory(folder)) {
            (void)ShowToolBox("ExportCannotCreateFolder");
            return false;
        }
    }
    m_program.Settings().path2export = folder;
    return true;
}

void ExportDlg::Start()
{
    KeepOptions();
    m_stop = false;
    m_running = true;
    ShowRunState();
    m_session.protocol.LogLine(ToolText("Начало экспорта выделенных областей"));
    std::string folder;
    if (ReadyFolder(folder)) {
        // Only this window takes input while the run goes, so its Stop button can be pressed.
        ui::WorkWindow busy(*this);
        ui::ProgressBar bar(*this, kProgress);
        ExportHooks hooks;
        hooks.pump = [] { ui::PumpWork(); };
        // The bar counts in thousandths: byte counts pass what it holds.
        hooks.progress = [&bar](std::int64_t position, std::int64_t size) {
            bar.SetRange(0, 1000);
            bar.SetPos(size > 0 ? static_cast<int>(std::min(position, size) * 1000 / size) : 0);
        };
        hooks.archive_window = [this](const ArchiveWork& work) { WithArchiveWindow(m_program.Paths(), this, work); };
        (void)RunExport(m_program.Wwd(), m_program.Guard(), m_session.protocol, m_session.options, folder, m_selected,
                        m_stop, Today(), hooks);
    }
    m_running = false;
    ShowRunState();
    ui::ProgressBar(*this, kProgress).SetPos(0);
}

void ExportDlg::Browse()
{
    const std::optional<std::string> chosen =
        ui::ChooseFolderDialog(ToolText("Выберите папку для экспорта"), this, Text(kFolder));
    const std::string folder = chosen ? *chosen : std::string();
    SetText(kFolder, folder);
    m_program.Settings().path2export = folder;
}

void ExportDlg::ClearProtocol()
{
    if (ShowToolBox("ExportClearProtocol") == ui::kIdNo)
        return;
    m_session.protocol.Clear();
    ui::ListBox(*this, kProtocol).ResetContent();
}

}  // namespace basetool
