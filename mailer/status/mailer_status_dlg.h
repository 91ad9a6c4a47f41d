#pragma once
// CMailerStatusDlg: the modeless window "Mailer Details:" that the main window creates once for the whole run.
// It shows the running session (its shared status, the lamps, the mailer log), holds the outbound queue and the
// event log, and starts, skips, aborts and edits calls. Workers reach it through the status channel and the
// shared status; every call is carried to the user-interface thread by the window layer.

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/dialogs/control_layout.h"
#include "mailer/status/mailer_lamps.h"
#include "platform/ui/dialog.h"

namespace mailer {

class OutboundQueueList;

// What the window asks of the rest of the station; the station binds them (mailer_status_window.h), tests bind
// their own.
struct MailerWindowPorts
{
    std::function<bool()> mailer_busy;    // the outgoing mailer's session runs
    std::function<bool()> event_running;  // an event's call or script runs
    std::function<void()> start_mailer;   // StartMailer
    std::function<void()> scan_outbound;  // the outbound scan, to its end
    std::function<bool()> events_enabled;
    std::function<void(bool on)> set_events_enabled;
    std::function<void()> report_event_status;
    std::function<void(std::string_view line)> event_log_line;
    std::function<void()> events_setup;  // the event setup dialog, modally
    // The change-destination dialog on a queue line: true on OK, the edited line in place.
    std::function<bool(std::string& line)> change_destination;
    // The main window shows its selected mail again after a rescan.
    std::function<void()> show_mail_again;
    std::function<void(bool shown)> visibility_changed;
};

class CMailerStatusDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kCallQueue = 3,
        kClear = 4,
        kAbort = 5,
        kHelp = 9,
        kHide = 2,
        kMailerLog = 1002,
        kRescan = 1020,
        kStateText = 1037,
        kRemoveCall = 1047,
        kClearToo = 1048,
        kRemoteInfo = 1079,
        kSendMaximum = 1080,
        kSendTime = 1082,
        kSendRate = 1089,
        kSendPosition = 1090,
        kSendProgress = 1091,
        kQueueList = 1151,
        kSkipCall = 1152,
        kEventsOn = 1153,
        kEventsOff = 1154,
        kEventsSetup = 1155,
        kEventLog = 1156,
        kSendStatus = 1170,
        kViewSwitch = 1354,
        kLampFirst = 1503,
        kReceiveProgress = 1613,
        kReceiveStatus = 1614,
        kReceiveRate = 1615,
        kReceiveTime = 1616,
        kReceiveMaximum = 1617,
        kReceivePosition = 1618,
        kSkipFile = 1693,
        kRemoveFile = 1694,
        // The labels.
        kSessionLabel = 1700,
        kIncomingLabel = 1701,
        kOutgoingLabel = 1702,
        kEventsLabel = 1703,
        kSendingLabel = 1704,
        kQueueLabel = 1705,
        kReceivingLabel = 1706,
        kRemoteLabel = 1707,
        kTotalLabel = 1708,
        kTransferredLabel = 1709,
        kCpsLabel = 1710,
        kTimeLabel = 1711,
        kStatusLabel = 1712,
        kFileLabel = 1713,
    };
    static constexpr const char* kDialogKey = "IDD_STAT_MAILER";
    static constexpr int kHelpTopic = 8;
    static constexpr int kAbortTimer = 1;
    static constexpr int kAbortTimerMs = 1000;
    // Ticks of the abort timer after which an abort the session has not honoured is given up.
    static constexpr int kAbortTicks = 25;
    // The mailer log keeps this many lines; older ones leave it.
    static constexpr int kMailerLogLines = 10000;
    static constexpr int kMailerLogExtent = 500;
    static constexpr int kEventLogExtent = 800;

    explicit CMailerStatusDlg(MailerWindowPorts ports);
    CMailerStatusDlg(MailerWindowPorts ports, OutboundQueueList& queue);
    ~CMailerStatusDlg() override;
    static const platform::ui::DialogTemplate& Template();

    // "MAILER_ADD_LISTBOX %s": the time, two blanks and the text into the mailer log, and to the remote monitor.
    void AddListLine(std::string_view text);
    // "UPDATE_MAILER": every field from the shared status, the lamps, and the session fields to the monitor.
    void RefreshStatus();
    void RescanQueue(bool from_script = false);
    void RebuildQueue();
    void CallQueue();
    void SendQueueToRemote();
    void UpdateIndicators(bool force);
    // Shows the queue (true) or the event log (false).
    void ToggleQueueView();
    void ShowQueueView(bool queue);
    bool QueueViewShown() const { return m_queue_view; }
    void TurnEventsOn();
    void TurnEventsOff();
    void UpdateEventButtons();
    // SetMailerSessionControls: the buttons of a running session, or of an idle mailer.
    void SetSessionControls(bool in_session);
    // Read by other threads too (the script runner asks whether the mailer is busy).
    bool InSession() const { return m_in_session.load(); }
    // Deselects every queue line, then selects these.
    void SetQueueSelection(const std::vector<int>& indexes);
    // Hiding remembers the window's rectangle, showing puts it back there and redraws the lamps.
    void ShowStatusWindow(bool show);
    // The event log's lines as the event manager keeps them, and its top line.
    void ShowEventLines(const std::vector<std::string>& lines, int top);
    void Localize();
    void SaveWindowPos();
    // False once the window is gone: for calls posted to the user-interface thread.
    std::weak_ptr<bool> Alive() const { return m_alive; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool PreTranslateKey(const platform::ui::KeyEvent& event) override;
    void OnSize(int client_width, int client_height) override;
    void OnPaint(platform::ui::Painter& painter) override;

private:
    void Wire();
    bool SessionRunning() const;
    void SetState(std::string_view text);
    void OnAbort();
    void OnAbortTick();
    void OnSkipCall();
    void AskReceiveSkip(const char* question, int request);
    void OnRemoveCall();
    void OnQueueDoubleClick();
    void OnQueueSelectionChange();
    void OnClear();
    void FillQueueList();
    void QueueChanged();
    void SetIfChanged(int id, const std::string& text);

    MailerWindowPorts m_ports;
    OutboundQueueList& m_queue;
    // Shared with the calls posted to the user-interface thread: false once the window is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    LampBoard m_lamps;
    bool m_queue_view = true;
    std::atomic<bool> m_in_session{false};
    bool m_rescanning = false;
    bool m_taking_selection = false;
    int m_abort_ticks = 0;
    platform::ui::Rect m_hidden_rect{};
    std::array<core::ControlLayout, 16> m_layout;
};

}  // namespace mailer
