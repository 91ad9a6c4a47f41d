#include "mailer/status/mailer_status_dlg.h"

#include <algorithm>
#include <cstdio>

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/lang/ui_language.h"
#include "core/logs/mailer_log.h"
#include "core/remote/remote_link.h"
#include "core/ui_helpers/window_helpers.h"
#include "mailer/queue/outbound_queue_list.h"
#include "mailer/queue/queue_lines.h"
#include "mailer/status/mailer_remote_records.h"
#include "mailer/status/session_status.h"
#include "mailproc/status/status_window_line.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_box.h"
#include "platform/ui/range_controls.h"
#include "platform/ui/template_registry.h"
#include "platform/ui/ui_thread.h"
#include "platform/win/clock.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CMailerStatusDlg;

const int kTranslatedIds[] = {
    D::kSessionLabel, D::kIncomingLabel, D::kOutgoingLabel,    D::kEventsLabel,    D::kEventsOn,
    D::kEventsOff,    D::kEventsSetup,   D::kSendingLabel,     D::kReceivingLabel, D::kFileLabel,
    D::kStatusLabel,  D::kTotalLabel,    D::kTransferredLabel, D::kCpsLabel,       D::kTimeLabel,
    D::kQueueLabel,   D::kRemoteLabel,   D::kCallQueue,        D::kAbort,          D::kSkipCall,
    D::kSkipFile,     D::kRemoveFile,    D::kRemoveCall,       D::kRescan,         D::kHelp,
    D::kHide,
};
const platform::ui::TemplateRegistration kRegistration{&CMailerStatusDlg::Template, kTranslatedIds};

// The buttons that the session switches are the ones the window helpers know.
constexpr bool SameId(int a, int b)
{
    return a == b;
}
static_assert(SameId(D::kQueueList, core::kMailerQueueList) && SameId(D::kSkipCall, core::kMailerSkipCall) &&
              SameId(D::kSkipFile, core::kMailerSkipFile) && SameId(D::kRemoveFile, core::kMailerRemoveFile) &&
              SameId(D::kAbort, core::kMailerAbort) && SameId(D::kRescan, core::kMailerRescan) &&
              SameId(D::kRemoveCall, core::kMailerRemoveCall) && SameId(D::kCallQueue, core::kMailerStart));

constexpr int kProgressRange = 100;
constexpr int kCommandButtons[] = {D::kCallQueue,  D::kAbort,      D::kSkipCall,   D::kSkipFile,
                                   D::kRemoveFile, D::kRemoveCall, D::kRescan,     D::kViewSwitch,
                                   D::kEventsOn,   D::kEventsOff,  D::kEventsSetup};
const std::vector<int> kQueueTabStops = {15, 30, 60, 95, 300};

// "%02d:%02d:%02d %s": elapsed hours, minutes and seconds, and the running cost.
std::string ElapsedText(int seconds, const std::string& cost)
{
    seconds = std::max(0, seconds);
    char text[64];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d %s", seconds / 3600, seconds / 60 % 60, seconds % 60,
                  cost.c_str());
    return text;
}

std::string Number(int value)
{
    return std::to_string(value);
}

}  // namespace

CMailerStatusDlg::CMailerStatusDlg(MailerWindowPorts ports) : CMailerStatusDlg(std::move(ports), TheOutboundQueue()) {}

CMailerStatusDlg::~CMailerStatusDlg()
{
    *m_alive = false;
    m_queue.SetWatcher({});
}

void CMailerStatusDlg::Wire()
{
    On(kCallQueue, ui::Notify::Clicked, [this] { CallQueue(); });
    On(kAbort, ui::Notify::Clicked, [this] { OnAbort(); });
    On(kSkipCall, ui::Notify::Clicked, [this] { OnSkipCall(); });
    On(kSkipFile, ui::Notify::Clicked, [this] { AskReceiveSkip("DY_SKIPFILE", mailer::kSkipFile); });
    On(kRemoveFile, ui::Notify::Clicked, [this] { AskReceiveSkip("DY_REMOVEFILE", mailer::kRemoveFile); });
    On(kRemoveCall, ui::Notify::Clicked, [this] { OnRemoveCall(); });
    On(kRescan, ui::Notify::Clicked, [this] { RescanQueue(); });
    On(kViewSwitch, ui::Notify::Clicked, [this] { ToggleQueueView(); });
    On(kEventsOn, ui::Notify::Clicked, [this] { TurnEventsOn(); });
    On(kEventsOff, ui::Notify::Clicked, [this] { TurnEventsOff(); });
    On(kEventsSetup, ui::Notify::Clicked, [this] {
        if (m_ports.events_setup)
            m_ports.events_setup();
        UpdateEventButtons();
    });
    On(kClear, ui::Notify::Clicked, [this] { OnClear(); });
    On(kClearToo, ui::Notify::Clicked, [this] { OnClear(); });
    On(kHide, ui::Notify::Clicked, [this] { ShowStatusWindow(false); });
    On(kQueueList, ui::Notify::DoubleClicked, [this] { OnQueueDoubleClick(); });
    On(kQueueList, ui::Notify::SelChange, [this] { OnQueueSelectionChange(); });
    OnTimer(kAbortTimer, [this] { OnAbortTick(); });
    core::WireHelp(*this, kHelp, kHelpTopic);

    // The queue's changes come from any thread; the list follows on the user-interface thread.
    std::weak_ptr<bool> alive = m_alive;
    OutboundQueueList::Watcher watcher;
    watcher.changed = [this, alive] {
        if (ui::IsUiThread()) {
            QueueChanged();
            return;
        }
        ui::PostToUiThread([this, alive] {
            if (const auto live = alive.lock(); live && *live)
                QueueChanged();
        });
    };
    watcher.session_controls = [this, alive](bool in_session) {
        if (ui::IsUiThread()) {
            SetSessionControls(in_session);
            return;
        }
        ui::PostToUiThread([this, alive, in_session] {
            if (const auto live = alive.lock(); live && *live)
                SetSessionControls(in_session);
        });
    };
    m_queue.SetWatcher(std::move(watcher));
}

bool CMailerStatusDlg::OnInitDialog()
{
    ui::ListBox(*this, kMailerLog).SetHorizontalExtent(kMailerLogExtent);
    ui::ListBox(*this, kEventLog).SetHorizontalExtent(kEventLogExtent);
    ui::ListBox(*this, kQueueList).SetTabStops(kQueueTabStops);
    ui::ProgressBar(*this, kSendProgress).SetRange(0, kProgressRange);
    ui::ProgressBar(*this, kReceiveProgress).SetRange(0, kProgressRange);
    for (const LampControl& lamp : LampControls())
        SetImage(lamp.control, lamp.off_bitmap);
    ShowQueueView(true);
    UpdateEventButtons();
    SetSessionControls(m_ports.mailer_busy && m_ports.mailer_busy());
    FillQueueList();
    ShowEventLines({}, 0);
    return true;
}

bool CMailerStatusDlg::SessionRunning() const
{
    return m_in_session || (m_ports.mailer_busy && m_ports.mailer_busy());
}

void CMailerStatusDlg::SetIfChanged(int id, const std::string& text)
{
    if (Text(id) != text)
        SetText(id, text);
}

void CMailerStatusDlg::SetState(std::string_view text)
{
    (void)core::SetMailerStateText(text);
    SetIfChanged(kStateText, core::GetMailerStateText());
}

void CMailerStatusDlg::AddListLine(std::string_view text)
{
    const platform::win::LocalTime now = platform::win::GetLocalTime();
    const std::string line = mailproc::FormatStatusWindowLine(text, now.hour, now.minute, now.second);
    ui::ListBox list(*this, kMailerLog);
    list.SetRedraw(false);
    while (list.Count() >= kMailerLogLines)
        (void)list.DeleteString(0);
    list.AddString(line);
    list.SetRedraw(true);
    list.SetTopIndex(std::max(0, list.Count() - 2));
    (void)core::SendRemoteLine(line);
}

void CMailerStatusDlg::RefreshStatus()
{
    MailerProgressData& p = MailerProgress();
    const std::string cost = p.cost.Get();
    const std::string remote =
        p.remote_info[0].Get() + "\r\n" + p.remote_info[1].Get() + "\r\n" + p.remote_info[2].Get();
    SetIfChanged(kRemoteInfo, remote);
    const std::string send_time = ElapsedText(p.send.elapsed.load(), cost);
    SetIfChanged(kSendTime, send_time);
    SetIfChanged(kReceiveTime, ElapsedText(p.receive.elapsed.load(), cost));
    const std::string state = core::GetMailerStateText();
    SetIfChanged(kStateText, state);
    SessionFields fields;
    fields.send_file = p.send.status.Get();
    fields.send_rate = Number(p.send.rate.load());
    fields.send_time = send_time;
    fields.send_total = Number(p.send.maximum.load());
    fields.send_transferred = Number(p.send.position.load());
    fields.state = state;
    fields.send_percentage = p.send.percentage.load();
    SetIfChanged(kSendRate, fields.send_rate);
    SetIfChanged(kSendPosition, fields.send_transferred);
    SetIfChanged(kSendMaximum, fields.send_total);
    SetIfChanged(kReceiveRate, Number(p.receive.rate.load()));
    SetIfChanged(kReceivePosition, Number(p.receive.position.load()));
    SetIfChanged(kReceiveMaximum, Number(p.receive.maximum.load()));
    SetIfChanged(kSendStatus, fields.send_file);
    SetIfChanged(kReceiveStatus, p.receive.status.Get());
    ui::ProgressBar(*this, kSendProgress).SetPos(fields.send_percentage);
    ui::ProgressBar(*this, kReceiveProgress).SetPos(p.receive.percentage.load());
    UpdateIndicators(false);
    if (RemoteMonitorUp())
        SendRemoteRecords({SessionFieldsRecord(fields), RemoteInfoRecord(remote)});
}

void CMailerStatusDlg::UpdateIndicators(bool force)
{
    const LampBoard::Pass pass = m_lamps.Update(ReadLampWords(), force);
    if (!pass.redrawn)
        return;
    for (std::size_t i = 0; i < pass.bitmap.size(); ++i) {
        if (pass.bitmap[i] != 0)
            SetImage(LampControls()[i].control, pass.bitmap[i]);
    }
    SendRemoteRecords({LampsRecord(pass.bytes)});
}

void CMailerStatusDlg::RescanQueue(bool from_script)
{
    if (m_rescanning)
        return;
    if (!from_script && SessionRunning()) {
        (void)core::ShowMessage("M_STOPMFIRST");
        return;
    }
    m_rescanning = true;
    // The window takes no command meanwhile; its buttons come back as they were.
    std::vector<std::pair<int, bool>> buttons;
    for (const int id : kCommandButtons) {
        buttons.emplace_back(id, IsEnabled(id));
        Enable(id, false);
    }
    SetState(core::LangText2("Rescanning Queue...", "Сканирование очереди..."));
    if (m_ports.scan_outbound)
        m_ports.scan_outbound();
    RebuildQueue();
    SetState(core::LangText2("Idle", "Ожидание"));
    if (m_ports.show_mail_again)
        m_ports.show_mail_again();
    for (const auto& [id, enabled] : buttons)
        Enable(id, enabled);
    SetFocus(kQueueList);
    m_rescanning = false;
}

void CMailerStatusDlg::RebuildQueue()
{
    RebuildOutboundQueue(m_queue);
    SendQueueToRemote();
}

void CMailerStatusDlg::SendQueueToRemote()
{
    if (RemoteMonitorUp())
        SendRemoteRecords(QueueRecords(m_queue.Lines(), m_queue.Selected()));
}

void CMailerStatusDlg::CallQueue()
{
    if (SessionRunning()) {
        (void)core::ShowMessage("W_STOPFIRST");
        return;
    }
    if (m_ports.event_running && m_ports.event_running()) {
        (void)core::ShowMessage("E_EVCIACT");
        return;
    }
    if (m_queue.Count() == 0)
        RescanQueue();
    if (m_queue.Count() == 0) {
        SendQueueToRemote();
        return;
    }
    if (m_ports.start_mailer)
        m_ports.start_mailer();
}

void CMailerStatusDlg::OnAbort()
{
    if (MailerAbortState() != kAbortNone)
        return;
    if (!SessionRunning()) {
        (void)core::ShowMessage("E_NOSESSIONACTIVE");
        return;
    }
    MailerAbortState() = kAbortRequested;
    SetState(core::LangText2("Abort pending", "Отмена очереди"));
    m_abort_ticks = 0;
    SetTimer(kAbortTimer, kAbortTimerMs);
}

void CMailerStatusDlg::OnAbortTick()
{
    ++m_abort_ticks;
    const int state = MailerAbortState().load();
    if (state == kAbortHonoured || state == kAbortNone) {
        MailerAbortState() = kAbortNone;
        KillTimer(kAbortTimer);
        SetState(core::LangText2("Aborted", "Прервано"));
        SendQueueToRemote();
        return;
    }
    if (m_abort_ticks > kAbortTicks) {
        KillTimer(kAbortTimer);
        MailerAbortState() = kAbortNone;
        SkipCallRequest() = 0;
        SetState(core::LangText2("Abort failed", "Прерывание невозможно"));
        SendQueueToRemote();
    }
}

void CMailerStatusDlg::OnSkipCall()
{
    if (!SessionRunning() || MailerAbortState() != kAbortNone)
        return;
    SkipCallRequest() = 1;
    MailerAbortState() = kAbortRequested;
}

void CMailerStatusDlg::AskReceiveSkip(const char* question, int request)
{
    if (!SessionRunning() || MailerAbortState() != kAbortNone || ReceiveSkipRequest() != kSkipNone)
        return;
    if (core::ShowMessage(question) == ui::kIdYes)
        ReceiveSkipRequest() = request;
}

void CMailerStatusDlg::OnRemoveCall()
{
    if (SessionRunning()) {
        (void)core::ShowMessage("M_STOPMFIRST");
        return;
    }
    const std::vector<int> selected = m_queue.Selected();
    if (selected.empty())
        return;
    if (core::ShowMessage("REALLY_DELETE") == ui::kIdYes)
        m_queue.RemoveLine(selected.front());
}

void CMailerStatusDlg::OnQueueDoubleClick()
{
    if (SessionRunning()) {
        (void)core::ShowMessage("M_STOPMFIRST");
        return;
    }
    const int index = ui::ListBox(*this, kQueueList).CurSel();
    if (index < 0 || index >= m_queue.Count() || !m_ports.change_destination)
        return;
    std::string line = m_queue.Line(index);
    if (m_ports.change_destination(line))
        m_queue.ReplaceLine(index, line);
}

void CMailerStatusDlg::OnQueueSelectionChange()
{
    if (SessionRunning()) {
        // The mailer calls what was selected when it started: the list shows that again.
        FillQueueList();
        (void)core::ShowMessage("M_STOPMFIRST");
        return;
    }
    m_taking_selection = true;
    m_queue.SetSelection(ui::ListBox(*this, kQueueList).SelectedItems());
    m_taking_selection = false;
    SendQueueToRemote();
}

void CMailerStatusDlg::SetQueueSelection(const std::vector<int>& indexes)
{
    m_queue.SetSelection(indexes);
}

void CMailerStatusDlg::QueueChanged()
{
    if (!m_taking_selection)
        FillQueueList();
}

void CMailerStatusDlg::FillQueueList()
{
    ui::ListBox list(*this, kQueueList);
    const std::vector<std::string> lines = m_queue.Lines();
    const std::vector<int> selected = m_queue.Selected();
    const int top = list.TopIndex();
    list.SetRedraw(false);
    list.ResetContent();
    for (const std::string& line : lines)
        list.AddString(QueueDisplayLine(line));
    for (const int index : selected) {
        if (index < list.Count())
            list.SetSel(index, true);
    }
    list.SetTopIndex(std::min(top, std::max(0, list.Count() - 1)));
    list.SetRedraw(true);
}

void CMailerStatusDlg::ShowEventLines(const std::vector<std::string>& lines, int top)
{
    ui::ListBox list(*this, kEventLog);
    list.SetRedraw(false);
    list.ResetContent();
    for (const std::string& line : lines)
        list.AddString(line);
    list.SetTopIndex(top);
    list.SetRedraw(true);
}

void CMailerStatusDlg::ToggleQueueView()
{
    ShowQueueView(!m_queue_view);
}

void CMailerStatusDlg::ShowQueueView(bool queue)
{
    m_queue_view = queue;
    Show(kQueueList, queue);
    Show(kEventLog, !queue);
    SetText(kViewSwitch, queue ? core::LangText3("Mailer Warteschlange", "Mailer Queue", "Очередь мэйлера")
                               : core::LangText3("Event Protokoll", "Event Log", "Протокол событий"));
}

void CMailerStatusDlg::TurnEventsOn()
{
    if (m_ports.set_events_enabled)
        m_ports.set_events_enabled(true);
    if (m_ports.event_log_line)
        m_ports.event_log_line(core::LangText2("Enabling Events ...", "Включение событий ..."));
    if (m_ports.report_event_status)
        m_ports.report_event_status();
    UpdateEventButtons();
}

void CMailerStatusDlg::TurnEventsOff()
{
    if (m_ports.set_events_enabled)
        m_ports.set_events_enabled(false);
    if (m_ports.event_log_line)
        m_ports.event_log_line(core::LangText2("Disabling Events ...", "Выключение событий ..."));
    UpdateEventButtons();
}

void CMailerStatusDlg::UpdateEventButtons()
{
    const bool on = m_ports.events_enabled && m_ports.events_enabled();
    Enable(kEventsOn, !on);
    Enable(kEventsOff, on);
}

void CMailerStatusDlg::SetSessionControls(bool in_session)
{
    m_in_session = in_session;
    core::SetMailerSessionControls(*this, in_session);
}

void CMailerStatusDlg::OnClear()
{
    ui::ListBox(*this, kMailerLog).ResetContent();
    ui::ProgressBar(*this, kSendProgress).SetPos(0);
    ui::ProgressBar(*this, kReceiveProgress).SetPos(0);
}

void CMailerStatusDlg::ShowStatusWindow(bool show)
{
    if (!show)
        m_hidden_rect = WindowRect();
    else if (m_hidden_rect.Width() > 0 && m_hidden_rect.Height() > 0)
        MoveWindow(m_hidden_rect, false);
    ShowWindow(show);
    if (show)
        UpdateIndicators(true);
    if (m_ports.visibility_changed)
        m_ports.visibility_changed(show);
}

void CMailerStatusDlg::OnOK()
{
    // Return in the window presses nothing: the buttons are pressed one by one.
}

void CMailerStatusDlg::OnCancel()
{
    ShowStatusWindow(false);  // the window is never closed, only hidden
}

bool CMailerStatusDlg::PreTranslateKey(const ui::KeyEvent& event)
{
    if (event.down && (event.mods & ui::mod::Ctrl) && event.key == '1') {
        ShowStatusWindow(false);
        return true;
    }
    if (core::HandleFunctionKey(event))
        return true;
    return Dialog::PreTranslateKey(event);
}

void CMailerStatusDlg::OnSize(int, int)
{
    core::ResizeDialogLayout(*this, m_layout);
}

void CMailerStatusDlg::OnPaint(ui::Painter& painter)
{
    // The lamps are redrawn by the main window's timer, at each refresh and when the window is shown; a redraw
    // from here would paint again at once while a lamp blinks.
    core::DrawSizeGrip(*this, painter);
}

void CMailerStatusDlg::Localize()
{
    core::TranslateDialog(*this, kDialogKey, kTranslatedIds);
    ShowQueueView(m_queue_view);
    core::RestoreDialogLayout(kDialogKey, *this, m_layout);
}

void CMailerStatusDlg::SaveWindowPos()
{
    core::SaveDialogPos(kDialogKey, this);
}

}  // namespace mailer
