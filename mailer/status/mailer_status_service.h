#pragma once
// The mailer status window with the outbound queue (template 153, "IDD_STAT_MAILER"), created once by the main
// window for the whole run, and what the main window asks of the outgoing mailer. The program installs the window
// (mailer_status_window.h); without it (tests, tools) there is no window, the queue of the run is used alone and a
// rescan runs the outbound scan on a worker thread.

#include <string>
#include <vector>

namespace platform::ui {
class Dialog;
}

namespace mailer {

class MailerStatusService
{
public:
    virtual ~MailerStatusService() = default;
    // Creates the window (hidden unless its saved place says shown).
    virtual void Create(platform::ui::Dialog* owner) = 0;
    virtual platform::ui::Dialog* Window() = 0;  // null while there is none
    // Ends the window (its owner is about to go).
    virtual void Destroy() {}
    // CMailerStatusDlg::RefreshStatus, AddListLine, RescanQueue, RebuildQueue, UpdateEventButtons,
    // SaveWindowPos.
    virtual void RefreshStatus() = 0;
    virtual void AddListLine(const std::string& text) = 0;
    virtual void RescanQueue() = 0;
    // The rescan of the script command, which is not refused while a session runs.
    virtual void RescanQueueForScript() { RescanQueue(); }
    virtual void RebuildQueue() = 0;
    virtual void UpdateEventButtons() = 0;
    // CMailerStatusDlg::TurnEventsOn / TurnEventsOff; false when there is no window to do it.
    virtual bool TurnEvents(bool) { return false; }
    virtual void SaveWindowPos() = 0;
    // LocalizeMailerWindow: its texts in the UI language and its saved place.
    virtual void Localize() = 0;
    // UpdateMailerIndicators: the six lamps (force redraws them all).
    virtual void UpdateIndicators(bool force) = 0;
    // Shown when hidden (lamps redrawn at once), hidden when shown.
    virtual void ToggleWindow() = 0;
    // Shows the window with its queue (true) or its event log (false) in view.
    virtual void ShowQueueView(bool) {}
    // A button of the window pressed from outside (the remote monitor): 1020 Rescan, 5 Abort, 3 Start.
    virtual void PressButton(int command) = 0;
    // Deselects every queue line, then selects these (indexes outside the list are skipped).
    virtual void SetQueueSelection(const std::vector<int>& indexes) = 0;
    // StartMailer: the outgoing mailer thread, when no session runs and the queue is not empty.
    virtual void StartMailer() = 0;
    // CallQueue: the window's Start button (refused while a session or an event runs; an empty queue is
    // rescanned first).
    virtual void CallQueue() { StartMailer(); }
    // The mailer busy flag: a session of the outgoing mailer runs.
    virtual bool MailerBusy() = 0;
};

// The service of the run; nullptr puts the windowless one back.
MailerStatusService& MailerStatus();
void SetMailerStatusService(MailerStatusService* service);

// EnableWindowToolTips: the tooltips of one window on or off (nothing for a null window).
void EnableWindowToolTips(platform::ui::Dialog* window, bool on);

}  // namespace mailer
