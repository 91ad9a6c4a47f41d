#pragma once
// The commands of the main window by id: its toolbar buttons, its keys and, as they come, its menu items reach
// their handler through this one table (a right click on a button is an entry of its own). A command whose part
// is not built yet is entered as such and says so. The status text tells what the last command came to: it is
// cleared as a command starts, and what a stand-in of another part notes while the command runs is shown in it.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/input.h"

namespace platform::ui {
class Dialog;
}

namespace reader {

class StatusLine;

class MainWindowCommands
{
public:
    using Handler = std::function<void()>;

    // Notes of stand-ins reach the status text from now on, while a command runs.
    MainWindowCommands(platform::ui::Dialog& window, StatusLine& status_line);
    ~MainWindowCommands();
    MainWindowCommands(const MainWindowCommands&) = delete;
    MainWindowCommands& operator=(const MainWindowCommands&) = delete;

    // The handler of the id (Clicked: a button, a key of the accelerators, a menu item; RightClicked: the right
    // button on a toolbar button); it replaces an earlier one.
    void Add(int id, Handler handler, platform::ui::Notify notify = platform::ui::Notify::Clicked);
    // A command whose part is not built yet: "<what>: not available in this build" in the status text, and
    // once a run in the events log.
    void AddNotBuilt(int id, const std::string& what);
    bool Has(int id, platform::ui::Notify notify = platform::ui::Notify::Clicked) const;
    std::vector<int> Ids(platform::ui::Notify notify = platform::ui::Notify::Clicked) const;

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
    void OnNote(const std::string& line);

    platform::ui::Dialog& m_window;
    StatusLine& m_status_line;
    std::map<std::pair<int, platform::ui::Notify>, Handler> m_handlers;
    std::map<std::string, std::once_flag> m_not_built;  // the log's once-a-run flag of each part
    int m_depth = 0;                                    // commands running (the user-interface thread)
};

}  // namespace reader
