#pragma once
// The receiver of the remote-monitor link: a thread for the whole run that takes records from the
// configured monitors, notes when one was last heard, answers the pending remote message box and hands
// the commands for the mailer window and the main window to their owner.

#include <memory>
#include <vector>

#include "core/remote/remote_record.h"

namespace core {

class RemoteMonitorBoxes;
class RemoteLink;

// Command ids that received records stand for.
constexpr int kMailerRescanCommand = 1020;
constexpr int kMailerAbortCommand = 5;
constexpr int kMailerStartCommand = 3;
constexpr int kMainExitCommand = 1568;

// What the monitor steers; the main window implements it. Called on the receiver's thread: the
// implementation posts each command to the user-interface thread.
class RemoteCommandSink
{
public:
    virtual ~RemoteCommandSink() = default;
    // A button command of the mailer window (1020 Rescan, 5 Abort, 3 Start).
    virtual void PostMailerCommand(int command) = 0;
    // A command of the main window (1568 Exit).
    virtual void PostMainCommand(int command) = 0;
    // Deselect every line of the outbound queue list, then select these; indexes outside the list are
    // skipped by the implementation (negative ones never arrive).
    virtual void SetQueueSelection(const std::vector<int>& indexes) = 0;
};

// Handles one record from a monitor, as the receiver thread does; other types than those it knows are
// ignored.
void HandleRemoteRecord(const RemoteRecord& record, RemoteCommandSink* sink, RemoteMonitorBoxes& boxes);

// Starts the receiver thread on the link of the run, once, for the whole run (the sink may be nullptr),
// and routes message boxes to the monitor while one is heard.
void StartRemoteMonitorReceiver(RemoteCommandSink* sink);
// Ends the routing of boxes, signals the receiver's stop event and waits for the thread to end.
void StopRemoteMonitorReceiver();

// The same on a given link (tests run their own link and ports).
class RemoteMonitorReceiver
{
public:
    RemoteMonitorReceiver(RemoteLink& link, RemoteMonitorBoxes& boxes, RemoteCommandSink* sink);
    ~RemoteMonitorReceiver();
    RemoteMonitorReceiver(const RemoteMonitorReceiver&) = delete;
    RemoteMonitorReceiver& operator=(const RemoteMonitorReceiver&) = delete;
    void Stop();
    // True once the thread has left its loop (after Stop, or after a receive fault outside a stop).
    bool Ended() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace core
