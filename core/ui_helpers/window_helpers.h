#pragma once
// Operations on windows that several parts call: a picture in a static control, the session state of the
// mailer window's buttons and queue marks, the Scroll Lock light, and the function-key scripts.

#include <string_view>

namespace platform::ui {
class Dialog;
struct KeyEvent;
}  // namespace platform::ui

namespace core {

// Controls of the mailer window that these helpers touch.
enum MailerWindowControl : int {
    kMailerQueueList = 1151,
    kMailerSkipCall = 1152,
    kMailerSkipFile = 1693,
    kMailerRemoveFile = 1694,
    kMailerAbort = 5,
    kMailerRescan = 1020,
    kMailerRemoveCall = 1047,
    kMailerStart = 3,
};

// The mailer window of the run: set by its owner once it exists, nullptr before it goes away. The helpers
// below do nothing without it.
void SetMailerWindow(platform::ui::Dialog* window);
platform::ui::Dialog* MailerWindow();

void SetStaticBitmap(platform::ui::Dialog& dialog, int control_id, int bitmap_id);

// In a session: the queue list gets the focus, Skip Call, Skip File, Remove File and Abort are enabled and
// Rescan, Remove Call and Start disabled; out of a session the reverse.
void SetMailerSessionControls(bool in_session);
void SetMailerSessionControls(platform::ui::Dialog& window, bool in_session);
// Replaces the text before the first TAB of a queue row (">>" while calling, "OK" after success).
void SetQueueRowMark(int row, std::string_view text);
void SetQueueRowMark(platform::ui::Dialog& window, int row, std::string_view text);

// The Scroll Lock light that tells of waiting mail. The keyboard light is not ours to switch here: the
// wanted state is kept for whoever shows it, and the first call notes once in the mailer log that the
// light itself stays as it is.
void SetScrollLockLed(bool on);
bool ScrollLockLedWanted();

// Runs the user's function-key scripts: F2 to F12 run the script "Func2" to "Func12" of the main window.
class UserScriptRunner
{
public:
    virtual ~UserScriptRunner() = default;
    virtual void RunUserScript(std::string_view key_base, int number) = 0;
};
void SetUserScriptRunner(UserScriptRunner* runner);
// A key-down of F2 to F12 runs the script: 1; anything else (F1 too): 0.
int HandleFunctionKey(const platform::ui::KeyEvent& event);

}  // namespace core
