#include "basetool/check_dlg.h"

#include "basetool/base_archive_commands.h"
#include "basetool/tool_boxes.h"
#include "basetool/tool_help.h"
#include "basetool/tool_program.h"
#include "basetool/tool_text.h"
#include "basetool/tool_time.h"
#include "platform/ui/box_style.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/list_box.h"
#include "platform/ui/range_controls.h"
#include "platform/ui/template_registry.h"
#include "platform/ui/work_window.h"

namespace basetool {
namespace {

namespace ui = platform::ui;

// The tool speaks Russian alone: no text of the window is translated.
const ui::TemplateRegistration kRegistration{&CheckDlg::Template};

}  // namespace

CheckDlg::CheckDlg(ToolProgram& program, CheckSession& session, std::function<std::vector<bool>()> selection,
                   std::function<void()> refill)
    : Dialog(Template()), m_program(program), m_selection(std::move(selection)), m_refill(std::move(refill)),
      m_protocol(session.protocol), m_options(session.options)
{
    On(kStart, ui::Notify::Clicked, [this] { StartOrStop(); });
    On(kClearLog, ui::Notify::Clicked, [this] { ClearLog(); });
    On(kSaveProtocol, ui::Notify::Clicked, [this] { SaveProtocol(); });
    On(kExit, ui::Notify::Clicked, [this] { OnCancel(); });
    On(kHelp, ui::Notify::Clicked, [this] { (void)ShowToolHelp(m_program.Paths(), kHelpContext); });
    for (const int id : {kAuto, kRead, kScanned, kFullProtocol, kCheckAll})
        On(id, ui::Notify::Clicked, [this] { KeepOptions(); });
    m_protocol.SetOnLine([this](const std::string& line) {
        if (!HasControl(kProtocol))
            return;
        ui::ListBox list(*this, kProtocol);
        list.SetTopIndex(list.AddString(line));
    });
}

bool CheckDlg::OnInitDialog()
{
    SetCheck(kAuto, m_options.clear_purge);
    SetCheck(kRead, m_options.repair.mark_read);
    SetCheck(kScanned, m_options.repair.mark_scanned);
    SetCheck(kFullProtocol, m_options.repair.detailed);
    SetCheck(kCheckAll, m_options.check_all);
    ui::ListBox list(*this, kProtocol);
    list.ResetContent();
    for (const std::string& line : m_protocol.Lines())
        list.AddString(line);
    ShowButtons();
    // Each opening: the stop flag cleared and the areas that will be rebuilt named.
    m_stop = false;
    TWWD& wwd = m_program.Wwd();
    const std::vector<bool> selected = m_selection ? m_selection() : std::vector<bool>{};
    for (std::size_t i = 0; i < selected.size() && i < static_cast<std::size_t>(wwd.GetCount()); ++i) {
        if (!selected[i])
            continue;
        wwd.SelectRecord(static_cast<int>(i));
        m_protocol.LogLine(ToolText("Будет обработана область ") + wwd.GetEchoTag());
    }
    return true;
}

void CheckDlg::KeepOptions()
{
    m_options.clear_purge = GetCheck(kAuto) != 0;
    m_options.repair.mark_read = GetCheck(kRead) != 0;
    m_options.repair.mark_scanned = GetCheck(kScanned) != 0;
    m_options.repair.detailed = GetCheck(kFullProtocol) != 0;
    m_options.check_all = GetCheck(kCheckAll) != 0;
}

void CheckDlg::ShowButtons()
{
    const CheckButtonState state = CheckButton(m_running);
    SetText(kStart, ToolText(state.caption));
    Enable(kExit, state.exit_enabled);
}

void CheckDlg::OnCancel()
{
    if (!m_running)
        Dialog::OnCancel();
}

void CheckDlg::OnOK()
{
    if (!m_running)
        Dialog::OnOK();
}

void CheckDlg::StartOrStop()
{
    if (!m_running) {
        Start();
        return;
    }
    if (ShowToolBox("CheckStop") != ui::kIdNo) {
        m_stop = true;
        m_protocol.LogLine(ToolText("******  Проверка базы прервана пользователем   ******"));
    }
}

void CheckDlg::Start()
{
    KeepOptions();
    m_stop = false;
    m_running = true;
    ShowButtons();
    // The run goes on behind this window: its buttons act between the run's steps, the rest of the program waits.
    ui::WorkWindow busy(*this);
    ui::ProgressBar areas(*this, kAreas);
    ui::ProgressBar mails(*this, kMails);
    CheckRunHooks hooks;
    hooks.pump = [] { ui::PumpWork(); };
    hooks.areas = [&areas](int position, int maximum) {
        areas.SetRange(0, std::max(maximum, 1));
        areas.SetPos(position);
    };
    hooks.mails = [this, &mails](RepairStage stage, std::int64_t position, std::int64_t maximum) {
        SetText(kStage, ToolText(stage == RepairStage::Search ? "Поиск" : "Проверка"));
        // The bar counts in thousandths: byte counts pass what it holds.
        mails.SetRange(0, 1000);
        mails.SetPos(maximum > 0 ? static_cast<int>(position * 1000 / maximum) : 0);
    };
    hooks.refill_list = m_refill;
    hooks.help = [this](int topic) { (void)ShowToolHelp(m_program.Paths(), topic); };
    hooks.backup = [this](const std::string& folder) { return RunBaseBackup(m_program, folder, this); };
    std::vector<bool> selected = m_selection ? m_selection() : std::vector<bool>{};
    (void)RunCheck(m_program.Wwd(), m_program.Guard(), m_protocol, m_options, std::move(selected), m_stop, hooks);
    m_running = false;
    ShowButtons();
}

void CheckDlg::ClearLog()
{
    if (ShowToolBox("CheckClearProtocol") != ui::kIdYes)
        return;
    m_protocol.Clear();
    ui::ListBox(*this, kProtocol).ResetContent();
}

void CheckDlg::SaveProtocol()
{
    ui::FileDialogRequest request;
    request.save = true;
    request.default_ext = "txt";
    request.filter = ToolText("Текстовые файлы (*.txt)|*.txt|Все файлы (*.*)|*.*");
    request.file_name = CheckProtocol::ProposedName(Today());
    request.overwrite_prompt = true;
    const std::optional<std::string> path = ui::RunFileDialog(request, this);
    if (path && !m_protocol.SaveTo(*path))
        (void)ShowToolBox("CheckProtocolNotSaved");
}

}  // namespace basetool
