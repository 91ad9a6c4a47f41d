#pragma once
// What the main window calls beyond the message base and the settings: the services of mail processing and of
// the mailer (reached through their own interfaces), the status windows of the
// jobs, the long-lived windows of the reader's later rooms, and the few seams a test replaces (the waits of
// the area lock and the clock). An empty entry takes the station's own.

#include <cstdint>
#include <functional>
#include <vector>

namespace platform::ui {
class Dialog;
}
namespace core {
class RemoteCommandSink;
}
namespace mailer {
class MailerStatusService;
class CallListenerService;
class LineLibraryService;
}  // namespace mailer
namespace mailproc {
class EventSchedulerService;
class ScriptRunnerService;
class JobThreadsService;
class JobStatusWindow;
}  // namespace mailproc

namespace reader {

class CMainReaderDlg;
class MainWindowCommands;

// The modes of the area selection: the ordinary dialog, the drop-down over the area caption, and the choice of
// the area a reply is written in (the caller puts the shown area's index back into CurrentArea).
enum AreaSelectionMode : int { kAreaSelectOrdinary = 0, kAreaSelectDropDown = 1, kAreaSelectReply = 2 };

// A window of the reader that lives for the whole run (the picture pop-up, the extended search, the floating
// toolbar): created by the main window's initialisation, its place saved at exit.
class ReaderWindow
{
public:
    virtual ~ReaderWindow() = default;
    virtual void Create(platform::ui::Dialog* owner) = 0;
    virtual void SaveWindowPos() = 0;
    // Translated again after a language change (null: it has no texts).
    virtual void Localize() = 0;
    // At exit, before the message base closes: work of the window's own on the base is stopped (bounded).
    virtual void StopWork() {}
    // The window itself, for the scripts that show, hide or move it (null: it has none).
    virtual platform::ui::Dialog* OwnWindow() { return nullptr; }
};

struct MainWindowServices
{
    mailer::MailerStatusService* mailer = nullptr;
    mailer::CallListenerService* listener = nullptr;
    mailer::LineLibraryService* lines = nullptr;
    mailproc::EventSchedulerService* events = nullptr;
    mailproc::ScriptRunnerService* scripts = nullptr;
    mailproc::JobThreadsService* jobs = nullptr;
    // The status windows of the tosser, the purger and the nodelist compiler.
    mailproc::JobStatusWindow* tosser_window = nullptr;
    mailproc::JobStatusWindow* purge_window = nullptr;
    mailproc::JobStatusWindow* nodelist_window = nullptr;
    // The picture pop-up, the extended search and the floating toolbar, when they exist.
    ReaderWindow* picture_window = nullptr;
    ReaderWindow* extended_search_window = nullptr;
    ReaderWindow* floating_toolbar = nullptr;
    // The remote-monitor receiver thread.
    std::function<void(core::RemoteCommandSink*)> start_remote_receiver;
    std::function<void()> stop_remote_receiver;
    // The area selection dialog in a mode (kAreaSelectionModes): true with the chosen area's index in CurrentArea.
    std::function<bool(int mode)> select_area;
    // The settings migration from "update.ini".
    std::function<void()> migrate_settings;
    // The application's command table, added behind the window's own when the window is made.
    std::function<void(MainWindowCommands& commands, CMainReaderDlg& window)> application_commands;
    // The pauses between tries of a locked area, in milliseconds.
    std::function<void(int milliseconds)> pause;
    // Milliseconds for intervals.
    std::function<std::uint64_t()> tick_count;
};

// The entries resolved: every empty one replaced by the station's own.
MainWindowServices ResolveServices(MainWindowServices services);

}  // namespace reader
