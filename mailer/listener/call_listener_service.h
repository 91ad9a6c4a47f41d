#pragma once
// The incoming-call listener: the thread for the whole run that answers calls on the modems and runs the BBS,
// and the ISDN call acceptance. The main window starts it at start-up and stops it at shut-down; the station's
// listener (call_listener.h) serves unless a test puts its own in place.

namespace platform::ui {
class Dialog;
}

namespace mailer {

class CallListenerService
{
public:
    virtual ~CallListenerService() = default;
    // StartCallListener: the thread for the whole run.
    virtual void Start(platform::ui::Dialog* main_window) = 0;
    // Sets the listener's stop flag and signals its line event (when one exists) and its stop event.
    virtual void RequestStop() = 0;
    // Waits up to the time for the thread to end; true when it ended (or never ran).
    virtual bool WaitForEnd(int milliseconds) = 0;
    // An answered call (or a local BBS session) is in progress.
    virtual bool AnsweredCallInProgress() = 0;
    // SetCapiCallAcception: ISDN call acceptance on or off.
    virtual void SetCapiCallAcception(int on) = 0;
    // The accept request for the first (1) or the second (2) modem, and the listener's event pulsed: it then
    // answers on that modem (CMainReaderDlg::AcceptCallModem1 and AcceptCallModem2).
    virtual void AcceptCall(int modem) = 0;
    // The local-login request set and the event pulsed: the listener runs a local BBS session.
    virtual void RequestLocalLogin() = 0;
    // The outgoing call's hold of the ports: the listener waits on a line now (it holds the ports open).
    virtual bool WaitingOnLine() { return false; }
    // Sets the hold request and the hold flag and pulses the listener's event: it closes its ports, clears the
    // request and waits until the hold is released.
    virtual void RequestHold() {}
    // True once the listener has closed its ports for the hold (the request cleared again).
    virtual bool HoldAcknowledged() { return true; }
    // EndCall: both hold flags cleared; the listener takes the ports again.
    virtual void ReleaseHold() {}
    // False while the program has no listener: its commands are greyed.
    virtual bool Available() { return true; }
};

// The service of the run; nullptr puts the station's back.
CallListenerService& CallListener();
void SetCallListenerService(CallListenerService* service);

}  // namespace mailer
