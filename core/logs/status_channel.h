#pragma once
// The status channel from the job threads to the main window. Workers call it on their own thread; the
// receiver (the main window) runs the command at once on that thread and touches its status windows from
// there. Commands are texts: "MAILER_ADD_LISTBOX %s", "TOSSER_ADD_LISTBOX %s", "NL_ADD_LISTBOX %s",
// "UPDATE_MAILER", "UPDATE_TOSSER", "UPDATE_PURGE", "TOSSER_PROZ %d [%d]", "PAL...".

#include <string>
#include <string_view>

namespace core {

class StatusReceiver
{
public:
    virtual ~StatusReceiver() = default;
    // Runs one status command on the calling thread; the result carries no meaning for the sender.
    virtual int OnStatusCommand(const std::string& text) = 0;
};

// The receiver of the run (the main window sets itself once it exists, and nullptr before it goes away).
// Without a receiver commands are dropped and PostStatusCommand returns 0. A change of receiver waits for the
// posts that are running into the old one, so the old one may be destroyed as soon as it returns; it must not
// be called from inside a receiver's handler.
void SetStatusReceiver(StatusReceiver* receiver);
StatusReceiver* GetStatusReceiver();

int PostStatusCommand(std::string_view text);
int PostStatusText(std::string_view text);

// "TOSSER_ADD_LISTBOX %s", the text cut to 280 characters.
void TosserListLine(std::string_view text);
// The text to the nodelist log, then "NL_ADD_LISTBOX %s", the text cut to 284 characters.
void NodelistLogLine(std::string_view text);
void UpdateMailerWindow();
void UpdateTosserWindow();

}  // namespace core
