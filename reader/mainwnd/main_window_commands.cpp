#include "reader/mainwnd/main_window_commands.h"

#include <algorithm>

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

void MainWindowCommands::Bind(int id, ui::Notify notify)
{
    if (!m_handlers.contains({id, notify}) && !m_application.contains({id, notify}))
        m_window.On(id, notify, [this, id, notify] { (void)Run(id, notify); });
}

void MainWindowCommands::Add(int id, Handler handler, ui::Notify notify)
{
    Bind(id, notify);
    m_handlers[{id, notify}] = Entry{std::move(handler), {}};
}

void MainWindowCommands::Add(int id, Handler handler, Availability available)
{
    Bind(id, ui::Notify::Clicked);
    m_handlers[{id, ui::Notify::Clicked}] = Entry{std::move(handler), std::move(available)};
}

void MainWindowCommands::AddApplication(int id, Handler handler, Availability available)
{
    Bind(id, ui::Notify::Clicked);
    m_application[{id, ui::Notify::Clicked}] = Entry{std::move(handler), std::move(available)};
}

void MainWindowCommands::AddNotBuilt(int id, const std::string& what)
{
    std::once_flag& logged = m_not_built[what];
    Add(
        id, [&logged, what] { core::NoteNotBuilt(logged, core::kEventsLog, what); }, [] { return false; });
}

const MainWindowCommands::Entry* MainWindowCommands::Find(int id, ui::Notify notify) const
{
    if (const auto it = m_handlers.find({id, notify}); it != m_handlers.end())
        return &it->second;
    if (const auto it = m_application.find({id, notify}); it != m_application.end())
        return &it->second;
    return nullptr;
}

bool MainWindowCommands::Has(int id, ui::Notify notify) const
{
    return Find(id, notify) != nullptr;
}

std::vector<int> MainWindowCommands::Ids(ui::Notify notify) const
{
    std::vector<int> ids;
    for (const Table* table : {&m_handlers, &m_application})
        for (const auto& [key, entry] : *table)
            if (key.second == notify && (table == &m_handlers || !m_handlers.contains(key)))
                ids.push_back(key.first);
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<int> MainWindowCommands::ApplicationIds() const
{
    std::vector<int> ids;
    for (const auto& [key, entry] : m_application)
        ids.push_back(key.first);
    return ids;
}

bool MainWindowCommands::Available(int id) const
{
    const Entry* entry = Find(id, ui::Notify::Clicked);
    return entry && (!entry->available || entry->available());
}

void MainWindowCommands::GreyUnavailable(ui::Menu& menu) const
{
    const std::function<void(std::vector<ui::MenuItem>&)> walk = [&](std::vector<ui::MenuItem>& items) {
        for (ui::MenuItem& item : items) {
            if (!item.items.empty()) {
                walk(item.items);
            } else if (!(item.flags & ui::menu_flag::Separator) && item.id != 0) {
                if (Available(item.id))
                    item.flags &= ~ui::menu_flag::Grayed;
                else
                    item.flags |= ui::menu_flag::Grayed;
            }
        }
    };
    walk(menu.Items());
}

bool MainWindowCommands::Run(int id, ui::Notify notify)
{
    const Entry* entry = Find(id, notify);
    if (!entry)
        return false;
    // A copy: the handler may replace its own entry.
    const Handler handler = entry->handler;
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
