#pragma once
// The commands of the main window by id: its toolbar buttons, its keys, its menu items and the items of its
// context menus reach their handler through this one registry (a right click on a button is an entry of its
// own). It has two layers: the window's own table, and behind it the application's table of the menu bar, which
// takes every command the window does not handle. An entry may say whether its part is built: while it is not,
// its menu items are greyed, and the handler runs anyway, so that the part's stand-in says what is missing. A
// command whose part is not built yet at all is entered as such and says so. The status text tells what the last
// command came to: it is cleared as a command starts, and what a stand-in of another part notes while the
// command runs is shown in it.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/input.h"
#include "platform/ui/menu.h"

namespace platform::ui {
class Dialog;
}

namespace reader {

class StatusLine;

class MainWindowCommands
{
public:
    using Handler = std::function<void()>;
    // True while the command's part is built; an empty one is always true.
    using Availability = std::function<bool()>;

    // Notes of stand-ins reach the status text from now on, while a command runs.
    MainWindowCommands(platform::ui::Dialog& window, StatusLine& status_line);
    ~MainWindowCommands();
    MainWindowCommands(const MainWindowCommands&) = delete;
    MainWindowCommands& operator=(const MainWindowCommands&) = delete;

    // The handler of the id (Clicked: a button, a key of the accelerators, a menu item; RightClicked: the right
    // button on a toolbar button); it replaces an earlier one.
    void Add(int id, Handler handler, platform::ui::Notify notify = platform::ui::Notify::Clicked);
    // A command of the window whose part may not be built yet.
    void Add(int id, Handler handler, Availability available);
    // A command of the application's table: it runs when the window has no entry of its own for the id.
    void AddApplication(int id, Handler handler, Availability available = {});
    // A command whose part is not built yet: "<what>: not available in this build" in the status text, and
    // once a run in the events log.
    void AddNotBuilt(int id, const std::string& what);
    // An entry of either table.
    bool Has(int id, platform::ui::Notify notify = platform::ui::Notify::Clicked) const;
    std::vector<int> Ids(platform::ui::Notify notify = platform::ui::Notify::Clicked) const;
    // The ids of the application's table.
    std::vector<int> ApplicationIds() const;
    // An entry whose part is built.
    bool Available(int id) const;
    // Greys every item of the menu whose command has no entry or whose part is not built, and enables the
    // others (the window's menu bar after it is set).
    void GreyUnavailable(platform::ui::Menu& menu) const;

    // Runs the command; false when the table has none.
    bool Run(int id, platform::ui::Notify notify = platform::ui::Notify::Clicked);
    // Runs work that is no entry of the table (the function keys) as a command.
    template <class Work> auto RunAsCommand(Work&& work)
    {
        Scope scope(*this);
        return work();
    }

private:
    class Scope
    {
    public:
        explicit Scope(MainWindowCommands& table);
        ~Scope() { --m_table.m_depth; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        MainWindowCommands& m_table;
    };
    struct Entry
    {
        Handler handler;
        Availability available;
    };
    using Table = std::map<std::pair<int, platform::ui::Notify>, Entry>;
    void Bind(int id, platform::ui::Notify notify);
    const Entry* Find(int id, platform::ui::Notify notify) const;
    void OnNote(const std::string& line);

    platform::ui::Dialog& m_window;
    StatusLine& m_status_line;
    Table m_handlers;
    Table m_application;
    std::map<std::string, std::once_flag> m_not_built;  // the log's once-a-run flag of each part
    int m_depth = 0;                                    // commands running (the user-interface thread)
};

}  // namespace reader
