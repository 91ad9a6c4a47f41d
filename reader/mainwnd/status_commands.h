#pragma once
// The status commands of the job threads ("UPDATE_PURGE", "UPDATE_MAILER", "UPDATE_TOSSER", "TOSSER_PROZ %d %d",
// "MAILER_ADD_LISTBOX %s", "TOSSER_ADD_LISTBOX %s", "PAL...", "NL_ADD_LISTBOX %s"), parsed in that order of
// tests, and the queue that carries them to the status windows on the user-interface thread. A worker never
// waits for a window: its commands join the batch that is pending, and one call on the user-interface thread
// applies the whole batch, so a flood of lines (one per tossed mail) costs one call, the refreshes of a batch
// are made once and the progress bar takes its last value.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reader {

enum class StatusCommandKind {
    None,
    UpdatePurge,
    UpdateMailer,
    UpdateTosser,
    TosserProgress,
    MailerLine,
    TosserLine,
    PurgeLine,
    NodelistLine,
};

struct StatusCommand
{
    StatusCommandKind kind = StatusCommandKind::None;
    std::string argument;  // the text behind the first blank (the line commands)
    int numbers = 0;       // TOSSER_PROZ: how many numbers were read (0 to 2)
    std::int64_t position = 0;
    std::int64_t maximum = 0;
};

StatusCommand ParseStatusCommand(std::string_view text);

// Where the commands go.
class StatusWindows
{
public:
    virtual ~StatusWindows() = default;
    virtual void RefreshPurge() = 0;
    virtual void RefreshMailer() = 0;
    virtual void RefreshTosser() = 0;
    // Without a maximum the position only; else the range 1 to maximum, then the position.
    virtual void TosserProgress(std::int64_t position, std::optional<std::int64_t> maximum) = 0;
    virtual void MailerLine(const std::string& text) = 0;
    virtual void TosserLine(const std::string& text) = 0;
    virtual void PurgeLine(const std::string& text) = 0;
    virtual void NodelistLine(const std::string& text) = 0;
};

class StatusCommandQueue
{
public:
    explicit StatusCommandQueue(StatusWindows& windows);
    ~StatusCommandQueue();
    StatusCommandQueue(const StatusCommandQueue&) = delete;
    StatusCommandQueue& operator=(const StatusCommandQueue&) = delete;

    // Any thread. 1 for a known command, 0 for any other text (which does nothing).
    int Post(std::string_view text);
    // The user-interface thread: applies what is pending now.
    void Flush();
    // From now on commands are dropped (the windows are going away).
    void Close();

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

}  // namespace reader
