#pragma once
// What the tool's idle handler enables, as a rule of the state it looks at: the commands of the main window
// bound to a non-empty area list, the paste buttons of the header and archive editors while the message buffer
// holds mails, and the archive editor's mail-bound controls while its grid holds a mail. Also where each window
// shows the hint of the control under the mouse.

#include <optional>
#include <span>

namespace basetool {

enum class ActiveWindow { Main, HeaderEditor, Export, ArchiveEditor, Other };

// The main window's commands, in the order of its menus.
enum class MainCommand {
    Open,
    Save,
    SaveAs,
    Exit,
    Store,
    Add,
    Delete,
    InsertNetmail,
    InsertLocalmail,
    Truncate,
    EditHeaders,
    Export,
    Statistics,
    SubscriberList,
    Check,
    RebuildHeaders,
    Erase,
    ArchiveEditor,
    Backup,
    Restore,
    Help,
    HelpContents,
    About,
};

struct MainCommandInfo
{
    MainCommand command;
    const char* caption;   // UTF-8
    const char* shortcut;  // in the window layer's key text; empty for none
    bool list_bound;       // disabled while the area list is empty
};
std::span<const MainCommandInfo> MainCommands();
const MainCommandInfo& MainCommandOf(MainCommand command);

struct IdleState
{
    ActiveWindow active = ActiveWindow::Other;
    int areas = 0;                       // records of the area list
    int buffered_mails = 0;              // records in the message buffer
    int archive_rows = 0;                // rows of the archive editor's grid, its header row included
    bool archive_paste_allowed = false;  // the archive editor's second toolbar button is enabled
};

struct IdleEnabling
{
    bool header_editor_paste = false;
    bool archive_editor_paste = false;
    // Set only while their window is active; otherwise the controls keep their state.
    std::optional<bool> main_list_bound;     // list-bound commands and both group boxes of the main window
    std::optional<bool> archive_mail_bound;  // the archive editor's mail-bound commands, text pane and grid
};

IdleEnabling IdleRules(const IdleState& state);
// Whether the main window's command is enabled with that many areas in the list.
bool MainCommandEnabled(MainCommand command, int areas);
// The status panel of the active window that shows the hint; -1 for a window without one.
int HintPanel(ActiveWindow active);

}  // namespace basetool
