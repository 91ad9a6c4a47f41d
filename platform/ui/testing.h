#pragma once
// Scripting the window layer from tests. A test says what the next modal dialogs do, what message boxes and
// common dialogs answer and what pop-up menus choose; the layer records every box shown. With the headless
// backend an unscripted modal dialog is a failure (it returns -1); with Qt it waits for a real user.

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/font_spec.h"
#include "platform/ui/geometry.h"

namespace platform::ui {
class Dialog;
}

namespace platform::ui::testing {

struct BoxCall
{
    std::string caption;
    std::string text;
    unsigned style = 0;
    int answer = 0;
    bool on_ui_thread = false;
};

// The next modal dialog whose key (or, with an empty key, any) runs the script in place of a user. The script
// sets texts, clicks ids, fires timers; it must end the dialog. With Qt the window is shown first.
void ExpectDialog(std::string key, std::function<void(Dialog&)> script);
std::size_t PendingDialogScripts();

// While work runs behind the window of the key (or, with an empty key, any; work_window.h), the script runs at
// each pump of the work, in place of a user acting on that window (clicking its Cancel or Stop), until it
// returns true. Scripts run one after the other, in the order given.
void DuringWork(std::string key, std::function<bool(Dialog&)> script);

// Message boxes: each queued answer is taken by the next box; without one a box answers its default button.
void QueueBoxAnswer(int button_id);
// Called for every box before the queue; returning nullopt lets the queue or the default decide.
void SetBoxAnswerer(std::function<std::optional<int>(const BoxCall&)> answerer);
std::vector<BoxCall> BoxLog();
void ClearBoxLog();
// The warning beeps sounded since the last Reset.
int BeepCount();

// Common dialogs and pop-up menus: the next one takes the queued answer; nullopt is Cancel. Unscripted they
// are cancelled (headless).
void QueueFileAnswer(std::optional<std::string> path);
void QueueFolderAnswer(std::optional<std::string> path);
void QueueFontAnswer(std::optional<FontSpec> font);
void QueueColorAnswer(std::optional<Color> color);
void QueueMenuAnswer(int command_id);

// Timers do not run by themselves (always so headless; with Qt when set); tests fire them with FireTimer.
void SetManualTimers(bool on);
bool ManualTimers();

// What went wrong in scripting (unscripted modal dialogs, scripts that did not end their dialog).
std::vector<std::string> Failures();
// Forgets every queued answer, script, log entry and failure.
void Reset();

}  // namespace platform::ui::testing
