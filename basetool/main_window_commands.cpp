// The main window's commands on the area list and on the selected area's files.
#include "basetool/base_archive_commands.h"
#include "basetool/base_guard.h"
#include "basetool/header_editor.h"
#include "basetool/header_rebuild.h"
#include "basetool/main_window.h"
#include "basetool/pair_replacement.h"
#include "basetool/subscriber_list.h"
#include "basetool/tool_boxes.h"
#include "basetool/tool_program.h"
#include "basetool/tool_routines.h"
#include "basetool/tool_text.h"
#include "basetool/wwd.h"
#include "basetool/zvmf_editor.h"
#include "platform/ui/box_style.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"
#include "platform/win/help.h"
#include "platform/win/path_names.h"

namespace basetool {
namespace {

namespace ui = platform::ui;
namespace pw = platform::win;

std::string ListFilter()
{
    return ToolText("Файлы описания областей (*.WWD)|*.WWD|");
}

std::optional<std::string> ChooseListFile(bool save, const std::string& folder, ui::Dialog* owner)
{
    ui::FileDialogRequest request;
    request.save = save;
    request.filter = ListFilter();
    request.file_name = "areas.wwd";
    request.initial_dir = folder;
    request.default_ext = "wwd";
    return ui::RunFileDialog(request, owner);
}

}  // namespace

void ToolMainWindow::Open()
{
    TWWD& wwd = m_program.Wwd();
    const std::optional<std::string> chosen = ChooseListFile(false, m_program.Settings().path2base, this);
    // A list that does not load leaves the one before and its path, so that a save never writes it elsewhere.
    if (!chosen || !pw::IsFile(*chosen) || wwd.LoadFromFile(*chosen) != 0)
        return;
    m_program.SetCurrentListPath(wwd.GetFileName());
    const std::string folder = wwd.GetDirectory();
    BaseGuard& guard = m_program.Guard();
    if (pw::SystemPath(folder) != pw::SystemPath(guard.Folder())) {
        const bool in_use = BaseGuard::BaseInUse(folder);
        guard.Open(folder, in_use);
    }
    guard.Hold();
    m_program.Settings().path2base = folder;
    (void)pw::SetCurrentDirectory(folder);
    SelectLine(0);
    FillAreaList();
}

void ToolMainWindow::Save()
{
    if (!m_program.CurrentListPath().empty())
        (void)m_program.Wwd().SaveToFile(m_program.CurrentListPath());
}

void ToolMainWindow::SaveAs()
{
    const std::optional<std::string> chosen = ChooseListFile(true, m_program.Wwd().GetDirectory(), this);
    if (chosen)
        (void)m_program.Wwd().SaveToFile(*chosen);
}

void ToolMainWindow::Add()
{
    TWWD& wwd = m_program.Wwd();
    wwd.AppendRecord(wwd.SpareRecord());
    const int last = wwd.GetCount() - 1;
    if (!StoreArea()) {
        wwd.DeleteRecord(last, false);
        return;
    }
    FillAreaList();
    SelectLine(last);
    ShowArea();
}

void ToolMainWindow::Delete()
{
    if (ShowToolBox("DeleteArea") != ui::kIdYes)
        return;
    const bool with_files = ShowToolBox("DeleteAreaFiles") == ui::kIdYes;
    m_program.Wwd().DeleteRecord(SelectedLine(), with_files);
    FillAreaList();
}

void ToolMainWindow::InsertFixedArea(bool netmail)
{
    TWWD& wwd = m_program.Wwd();
    const char* tag = netmail ? "NETMAIL" : "LOCALMAIL";
    const int index = netmail ? 0 : 1;
    if (ShowToolBox(netmail ? "InsertNetmail" : "InsertLocalmail") != ui::kIdYes)
        return;
    if (index >= wwd.GetCount()) {
        // A list of one record gets LOCALMAIL behind it.
        wwd.SelectRecord(0);
        wwd.AppendRecord(wwd.ReadRecord());
    } else {
        wwd.SelectRecord(index);
        if (wwd.GetMesAreaName() == tag) {
            (void)ShowToolBox(netmail ? "NetmailAlready" : "LocalmailAlready");
            FillAreaList();
            return;
        }
        wwd.SpareRecord() = wwd.ReadRecord();
        wwd.AppendRecord(wwd.SpareRecord());
        wwd.SelectRecord(index);
    }
    wwd.SetEchoTag(tag);
    wwd.SetBaseName(netmail ? "00000000" : "00000001");
    FillAreaList();
}

void ToolMainWindow::Truncate()
{
    TWWD& wwd = m_program.Wwd();
    const int line = SelectedLine();
    wwd.SelectRecord(line);
    if (ShowToolBox("TruncateAreas", {wwd.GetEchoTag()}) == ui::kIdNo)
        return;
    wwd.Truncate(line + 1);
    FillAreaList();
}

AreaStatistics AreaStatisticsOf(TWWD& wwd)
{
    const std::string mes_name = wwd.GetMesAreaName();
    pw::FileInfo mes{}, hdr{};
    (void)pw::GetFileInfo(wwd.GetMesFileName(), mes);
    (void)pw::GetFileInfo(wwd.GetHdrFileName(), hdr);
    AreaStatistics s;
    s.title = "VESK Tool version " + GetExeVersion() + ToolText("  Статистика области ") + mes_name;
    auto line = [&s](const char* utf8, const std::string& value) { s.text += ToolText(utf8) + value + "\r"; };
    line("Название области в файле описания областей ", wwd.GetEchoTag());
    line("Название области в файле базы писем ", mes_name);
    line("Количество непрочитанных писем ", std::to_string(wwd.GetUnreadCount()));
    line("Размер файла базы писем ", std::to_string(mes.size) + ToolText(" байт "));
    line("Размер файла заголовков ", std::to_string(hdr.size) + ToolText(" байт "));
    line("Количество писем (areas.wwd) ", std::to_string(wwd.GetMessageCount()));
    line("Количество писем (фактически) ", std::to_string(hdr.size / static_cast<std::uint64_t>(TWWD::kHeaderSize)));
    const std::string report = wwd.CheckArea();
    if (!report.empty())
        s.text += "\r" + ToolText("В описании области обнаружены следующие ошибки:") + report;
    return s;
}

void ToolMainWindow::Statistics()
{
    TWWD& wwd = m_program.Wwd();
    wwd.SelectRecord(SelectedLine());
    const AreaStatistics s = AreaStatisticsOf(wwd);
    (void)ui::ShowMessageBox(s.text, s.title, ui::kMbIconInformation | ui::kMbOk);
}

void ToolMainWindow::Check()
{
    CheckDlg dlg(
        m_program, m_check, [this] { return Selection(); }, [this] { FillAreaList(); });
    (void)dlg.DoModal();
    FillAreaList();
}

void ToolMainWindow::Erase()
{
    TWWD& wwd = m_program.Wwd();
    wwd.SelectRecord(SelectedLine());
    const int answer = ShowToolBox("EraseArea");
    if (answer == ui::kIdCancel)
        return;
    const bool keep = answer == ui::kIdYes;
    PairReplacement pair(m_program.Guard(), wwd.GetDirectory(), wwd.GetBaseName());
    PairReplacement::Result r = pair.Begin();
    if (r == PairReplacement::Result::Done)
        r = pair.Commit(keep ? PairReplacement::Backup::Keep : PairReplacement::Backup::None);
    switch (r) {
    case PairReplacement::Result::Done:
    case PairReplacement::Result::HeaderPending: break;
    case PairReplacement::Result::BackupFailed: (void)ShowToolBox("EraseRenameFailed", {pair.FailedFrom()}); break;
    case PairReplacement::Result::Refused:
        if (wwd.GetHdrFileName().empty())
            (void)ShowToolBox("EraseDeleteFailed", {wwd.GetBaseName()});
        break;
    default: (void)ShowToolBox("EraseDeleteFailed", {keep ? pair.FailedFrom() : pair.TextPath()}); break;
    }
    FillAreaList();
}

void ToolMainWindow::Browse()
{
    ui::FileDialogRequest request;
    request.filter = ToolText("Файлы баз писем (*.hdr;*.mes)|*.hdr;*.mes|");
    request.initial_dir = m_program.Wwd().GetDirectory();
    const std::optional<std::string> chosen = ui::RunFileDialog(request, this);
    if (!chosen)
        return;
    const std::string leaf(pw::PathLeaf(*chosen));
    SetText(kFileName, leaf.substr(0, leaf.rfind('.')));
}

void ToolMainWindow::SubscriberList()
{
    TWWD& wwd = m_program.Wwd();
    wwd.SelectRecord(SelectedLine());
    ui::FileDialogRequest request;
    request.save = true;
    request.filter = ToolText("Текстовые файлы (*.txt)|*.txt|Все файлы (*.*)|*.*");
    request.file_name = SubscriberListName(wwd.GetMesAreaName());
    request.initial_dir = wwd.GetDirectory();
    const std::optional<std::string> chosen = ui::RunFileDialog(request, this);
    if (!chosen)
        return;
    std::vector<HdrRecord> headers;
    pw::File hdr;
    pw::OpenMode mode;
    mode.share = pw::FileShare::Read;
    if (!wwd.GetHdrFileName().empty() && hdr.Open(wwd.GetHdrFileName(), mode) == pw::FileError::None) {
        HdrRecord h{};
        std::size_t got = 0;
        for (std::uint64_t at = 0; hdr.ReadAt(at, h.data(), h.size(), got) == pw::FileError::None && got == h.size();
             at += h.size())
            headers.push_back(h);
    }
    std::string text;
    for (const std::string& line : SubscriberLines(headers, m_program.Settings().gateway_address))
        text += line + "\r\n";
    if (pw::WriteFileAtomically(*chosen, text, false) != pw::FileError::None) {
        (void)ShowToolBox("SubscribersNotWritten", {*chosen});
        return;
    }
    (void)pw::OpenDesktopDocument(pw::PathFolder(*chosen), pw::PathLeaf(pw::SystemPath(*chosen)));
    (void)ShowToolBox("SubscribersDone");
}

void ToolMainWindow::RebuildHeaders()
{
    TWWD& wwd = m_program.Wwd();
    for (const int line : ui::ListBox(*this, kAreaList).SelectedItems()) {
        wwd.SelectRecord(line);
        const std::string tag = wwd.GetEchoTag();
        const std::string hdr = wwd.GetHdrFileName();
        const std::string mes = wwd.GetMesFileName();
        // A missing header file is what the command is for: it is made without asking.
        if (!hdr.empty() && pw::IsFile(hdr)) {
            const int answer = ShowToolBox("RebuildAsk", {hdr, tag});
            if (answer == ui::kIdCancel) {
                (void)ShowToolBox("RebuildCancelled");
                return;
            }
            if (answer == ui::kIdNo)
                continue;
        }
        if (mes.empty() || !pw::IsFile(mes)) {
            (void)ShowToolBox("RebuildNoText", {mes.empty() ? wwd.GetBaseName() : mes, tag});
            return;
        }
        switch (RebuildHeaderFile(m_program.Guard(), wwd.GetDirectory(), wwd.GetBaseName())) {
        case HeaderRebuildResult::Done: break;
        case HeaderRebuildResult::Refused: return;
        case HeaderRebuildResult::CannotOpen: (void)ShowToolBox("RebuildCannotOpen"); return;
        case HeaderRebuildResult::BadRecord: (void)ShowToolBox("RebuildFailed", {tag}); return;
        case HeaderRebuildResult::NotReplaced: (void)ShowToolBox("RebuildNotRenamed"); return;
        }
    }
    FillAreaList();
    (void)ShowToolBox("RebuildDone");
}

void ToolMainWindow::Backup()
{
    if (ShowToolBox("BackupQuestion") != ui::kIdYes)
        return;
    (void)RunBaseBackup(m_program, m_program.Wwd().GetDirectory(), this);
    SetText(kPanel0, ToolText("Готово"));
}

void ToolMainWindow::Restore()
{
    ui::FileDialogRequest request;
    request.filter = ToolText("Файлы ZIP-архива|*.zip");
    const std::optional<std::string> chosen = ui::RunFileDialog(request, this);
    if (!chosen || !pw::IsFile(*chosen))
        return;
    (void)RunBaseRestore(m_program, *chosen, this);
    FillAreaList();
    SetText(kPanel0, ToolText("Готово"));
}

ToolWindows ProgramWindows()
{
    ToolWindows w;
    w.backup = [](ToolProgram& program, const std::string& folder) { return RunBaseBackup(program, folder, nullptr); };
    w.main_window = [](ToolProgram& program) {
        ToolMainWindow window(program);
        (void)window.DoModal();
    };
    w.header_editor = [](ToolProgram& program, const std::string& file) {
        HeaderEditor editor(program, file);
        (void)editor.DoModal();
    };
    w.zvmf_editor = [](ToolProgram& program, const std::string& file) {
        ZvmfEditor editor(program, file);
        (void)editor.DoModal();
    };
    return w;
}

}  // namespace basetool
