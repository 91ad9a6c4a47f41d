#include "core/logs/status_channel.h"

#include <atomic>

#include "core/logs/job_log.h"

namespace core {

namespace {

std::atomic<StatusReceiver*> g_receiver{nullptr};

constexpr std::size_t kTosserLineMax = 280;
constexpr std::size_t kNodelistLineMax = 284;

std::string Command(std::string_view name, std::string_view text, std::size_t max)
{
    std::string command(name);
    command.append(" ").append(text.substr(0, max));
    return command;
}

}  // namespace

void SetStatusReceiver(StatusReceiver* receiver)
{
    g_receiver.store(receiver);
}

StatusReceiver* GetStatusReceiver()
{
    return g_receiver.load();
}

int PostStatusCommand(std::string_view text)
{
    StatusReceiver* receiver = g_receiver.load();
    return receiver ? receiver->OnStatusCommand(std::string(text)) : 0;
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
