#include "core/logs/status_channel.h"

#include <atomic>
#include <shared_mutex>

#include "core/logs/job_log.h"

namespace core {

namespace {

// The receiver and the lock that keeps it alive: every post holds the lock shared for the whole call, and a
// change of receiver takes it exclusively, so once SetStatusReceiver(nullptr) returns no call into the old
// receiver runs any more and none starts.
std::shared_mutex g_receiver_lock;
std::atomic<StatusReceiver*> g_receiver{nullptr};
// A receiver that posts again from inside its handler already holds the lock on this thread.
thread_local int t_posting = 0;

constexpr std::size_t kTosserLineMax = 280;
constexpr std::size_t kNodelistLineMax = 284;

std::string Command(std::string_view name, std::string_view text, std::size_t max)
{
    std::string command(name);
    command.append(" ").append(text.substr(0, max));
    return command;
}

int Deliver(std::string_view text)
{
    StatusReceiver* receiver = g_receiver.load();
    if (!receiver)
        return 0;
    ++t_posting;
    struct Leave
    {
        ~Leave() { --t_posting; }
    } leave;
    return receiver->OnStatusCommand(std::string(text));
}

}  // namespace

void SetStatusReceiver(StatusReceiver* receiver)
{
    std::unique_lock lock(g_receiver_lock);
    g_receiver.store(receiver);
}

StatusReceiver* GetStatusReceiver()
{
    return g_receiver.load();
}

int PostStatusCommand(std::string_view text)
{
    if (t_posting > 0)
        return Deliver(text);
    std::shared_lock lock(g_receiver_lock);
    return Deliver(text);
}

int PostStatusText(std::string_view text)
{
    return PostStatusCommand(text);
}

void TosserListLine(std::string_view text)
{
    PostStatusCommand(Command("TOSSER_ADD_LISTBOX", text, kTosserLineMax));
}

void NodelistLogLine(std::string_view text)
{
    WriteLog(kNodelistLog, text);
    PostStatusCommand(Command("NL_ADD_LISTBOX", text, kNodelistLineMax));
}

void UpdateMailerWindow()
{
    PostStatusCommand("UPDATE_MAILER");
}

void UpdateTosserWindow()
{
    PostStatusCommand("UPDATE_TOSSER");
}

}  // namespace core
