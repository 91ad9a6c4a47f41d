#include "core/ui_helpers/window_helpers.h"

#include <atomic>

#include "core/config/tab_fields.h"
#include "core/logs/mailer_log.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/list_box.h"

namespace core {

namespace {

std::atomic<platform::ui::Dialog*> g_mailer_window{nullptr};
std::atomic<UserScriptRunner*> g_script_runner{nullptr};
std::atomic<bool> g_scroll_lock_wanted{false};
std::atomic<bool> g_scroll_lock_noted{false};

}  // namespace

void SetMailerWindow(platform::ui::Dialog* window)
{
    g_mailer_window.store(window);
}

platform::ui::Dialog* MailerWindow()
{
    return g_mailer_window.load();
}

void SetStaticBitmap(platform::ui::Dialog& dialog, int control_id, int bitmap_id)
{
    dialog.SetImage(control_id, bitmap_id);
}

void SetMailerSessionControls(platform::ui::Dialog& window, bool in_session)
{
    window.SetFocus(kMailerQueueList);
    for (const int id : {kMailerSkipCall, kMailerSkipFile, kMailerRemoveFile, kMailerAbort})
        window.Enable(id, in_session);
    for (const int id : {kMailerRescan, kMailerRemoveCall, kMailerStart})
        window.Enable(id, !in_session);
}

void SetMailerSessionControls(bool in_session)
{
    if (platform::ui::Dialog* window = MailerWindow())
        SetMailerSessionControls(*window, in_session);
}

void SetQueueRowMark(platform::ui::Dialog& window, int row, std::string_view text)
{
    platform::ui::ListBox queue(window, kMailerQueueList);
    if (row < 0 || row >= queue.Count())
        return;
    std::string line = queue.Text(row);
    ReplaceLineTag(line, text);
    queue.SetText(row, line);
}

void SetQueueRowMark(int row, std::string_view text)
{
    if (platform::ui::Dialog* window = MailerWindow())
        SetQueueRowMark(*window, row, text);
}

void SetScrollLockLed(bool on)
{
    g_scroll_lock_wanted.store(on);
    if (on && !g_scroll_lock_noted.exchange(true)) {
        std::string line(1, kMailerLogOnly);
        MailerLogLine(line + "Mail is waiting: the Scroll Lock light cannot be switched on this system");
    }
}

bool ScrollLockLedWanted()
{
    return g_scroll_lock_wanted.load();
}

void SetUserScriptRunner(UserScriptRunner* runner)
{
    g_script_runner.store(runner);
}

int HandleFunctionKey(const platform::ui::KeyEvent& event)
{
    namespace key = platform::ui::key;
    if (!event.down || event.key < key::F2 || event.key > key::F12)
        return 0;
    if (UserScriptRunner* runner = g_script_runner.load())
        runner->RunUserScript("Func", event.key - key::F1 + 1);
    return 1;
}

}  // namespace core
