#include "core/remote/remote_monitor.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "core/remote/remote_box.h"
#include "core/remote/remote_link.h"

namespace core {

namespace {

// Waits of the receiver loop: while the link is off, and while it is on but not up.
constexpr auto kOffWait = std::chrono::milliseconds(1500);
constexpr auto kNotUpWait = std::chrono::milliseconds(500);

}  // namespace

void HandleRemoteRecord(const RemoteRecord& record, RemoteCommandSink* sink, RemoteMonitorBoxes& boxes)
{
    switch (static_cast<RemoteType>(record.type)) {
    case RemoteType::Rescan:
        if (sink)
            sink->PostMailerCommand(kMailerRescanCommand);
        break;
    case RemoteType::Abort:
        if (sink)
            sink->PostMailerCommand(kMailerAbortCommand);
        break;
    case RemoteType::Start:
        if (sink)
            sink->PostMailerCommand(kMailerStartCommand);
        break;
    case RemoteType::BoxAnswer: (void)boxes.Deliver(record.tag, record.parameter); break;
    case RemoteType::Exit:
        if (sink)
            sink->PostMainCommand(kMainExitCommand);
        break;
    case RemoteType::QueueSelection:
        if (sink) {
            std::vector<int> indexes;
            for (const std::int32_t index : record.Indexes()) {
                if (index >= 0)
                    indexes.push_back(index);
            }
            sink->SetQueueSelection(indexes);
        }
        break;
    default: break;
    }
}

// The stop event and the thread; the loop reads the link and the sink, which outlive it.
struct RemoteMonitorReceiver::State
{
    RemoteLink& link;
    RemoteMonitorBoxes& boxes;
    RemoteCommandSink* sink;
    std::mutex lock;
    std::condition_variable event;
    bool signalled = false;
    bool ended = false;
    std::thread thread;

    // Waits for the stop event; true when it is signalled.
    bool WaitEvent(std::chrono::milliseconds ms)
    {
        std::unique_lock guard(lock);
        return event.wait_for(guard, ms, [this] { return signalled; });
    }

    bool Signalled()
    {
        std::lock_guard guard(lock);
        return signalled;
    }

    void Run()
    {
        while (!Signalled()) {
            if (!link.IsEnabled()) {
                if (WaitEvent(kOffWait))
                    break;
                continue;
            }
            if (!link.IsUp()) {
                if (WaitEvent(kNotUpWait))
                    break;
                continue;
            }
            RemoteReceived got;
            const int result = link.Receive(got);
            if (result < 0) {
                // The link was closed under the receive: go on; any other fault ends the receiver.
                if (!link.TakeStopping())
                    break;
                continue;
            }
            if (result == 0)
                continue;
            link.ClearStopping();
            HandleRemoteRecord(got.record, sink, boxes);
        }
        std::lock_guard guard(lock);
        ended = true;
    }
};

RemoteMonitorReceiver::RemoteMonitorReceiver(RemoteLink& link, RemoteMonitorBoxes& boxes, RemoteCommandSink* sink)
    : m_state(new State{link, boxes, sink, {}, {}, false, false, {}})
{
    m_state->thread = std::thread([state = m_state.get()] { state->Run(); });
}

RemoteMonitorReceiver::~RemoteMonitorReceiver()
{
    Stop();
}

void RemoteMonitorReceiver::Stop()
{
    {
        std::lock_guard guard(m_state->lock);
        m_state->signalled = true;
    }
    m_state->event.notify_all();
    m_state->link.InterruptReceive();
    if (m_state->thread.joinable())
        m_state->thread.join();
}

bool RemoteMonitorReceiver::Ended() const
{
    std::lock_guard guard(m_state->lock);
    return m_state->ended;
}

namespace {

std::unique_ptr<RemoteMonitorReceiver>& RunReceiver()
{
    static std::unique_ptr<RemoteMonitorReceiver> receiver;
    return receiver;
}

}  // namespace

void StartRemoteMonitorReceiver(RemoteCommandSink* sink)
{
    auto& receiver = RunReceiver();
    if (receiver)
        return;
    receiver = std::make_unique<RemoteMonitorReceiver>(TheRemoteLink(), TheRemoteBoxes(), sink);
    SetRemoteBoxLink(&TheRemoteBoxes());
}

void StopRemoteMonitorReceiver()
{
    SetRemoteBoxLink(nullptr);
    RunReceiver().reset();
}

}  // namespace core
