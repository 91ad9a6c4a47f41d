#include "reader/mainwnd/main_window_commands.h"

#include "core/logs/job_log.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_thread.h"
#include "reader/mainwnd/status_line.h"

namespace reader {

namespace ui = platform::ui;

MainWindowCommands::Scope::Scope(MainWindowCommands& table) : m_table(table)
{
    if (m_table.m_depth++ == 0)
        m_table.m_status_line.Clear();
}

MainWindowCommands::MainWindowCommands(ui::Dialog& window, StatusLine& status_line)
    : m_window(window), m_status_line(status_line)
{
    core::SetNotBuiltHook([this](const std::string& line) {
        // Notes of other threads are not the answer to a command; this window is not touched from them.
        if (ui::IsUiThread())
            OnNote(line);
    });
}

MainWindowCommands::~MainWindowCommands()
{
    core::SetNotBuiltHook(nullptr);
}

void MainWindowCommands::Add(int id, Handler handler, ui::Notify notify)
{
    const bool bound = m_handlers.contains({id, notify});
    m_handlers[{id, notify}] = std::move(handler);
    if (!bound)
        m_window.On(id, notify, [this, id, notify] { (void)Run(id, notify); });
}

void MainWindowCommands::AddNotBuilt(int id, const std::string& what)
{
    std::once_flag& logged = m_not_built[what];
    Add(id, [&logged, what] { core::NoteNotBuilt(logged, core::kEventsLog, what); });
}

bool MainWindowCommands::Has(int id, ui::Notify notify) const
{
    return m_handlers.contains({id, notify});
}

std::vector<int> MainWindowCommands::Ids(ui::Notify notify) const
{
    std::vector<int> ids;
    for (const auto& [key, handler] : m_handlers)
        if (key.second == notify)
            ids.push_back(key.first);
    return ids;
}

bool MainWindowCommands::Run(int id, ui::Notify notify)
{
    const auto it = m_handlers.find({id, notify});
    if (it == m_handlers.end())
        return false;
    // A copy: the handler may replace its own entry.
    const Handler handler = it->second;
    Scope scope(*this);
    handler();
    return true;
}

void MainWindowCommands::OnNote(const std::string& line)
{
    if (m_depth > 0)
        m_status_line.Show(line);
}

}  // namespace reader
