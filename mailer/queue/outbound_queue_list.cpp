#include "mailer/queue/outbound_queue_list.h"

#include "core/config/tab_fields.h"

namespace mailer {

int OutboundQueueList::Count()
{
    std::lock_guard guard(m_lock);
    return m_lines.GetCount();
}

std::string OutboundQueueList::Line(int index)
{
    std::lock_guard guard(m_lock);
    return m_lines.GetAt(index);
}

void OutboundQueueList::SetCallState(int index, std::string_view state)
{
    {
        std::lock_guard guard(m_lock);
        if (index < 0 || index >= m_lines.GetCount())
            return;
        std::string line = m_lines.GetAt(index);
        core::ReplaceLineTag(line, state);
        m_lines.SetItem(index, line);
    }
    Changed();
}

std::vector<int> OutboundQueueList::Selected()
{
    std::lock_guard guard(m_lock);
    std::vector<int> out;
    for (std::size_t i = 0; i < m_selected.size(); ++i) {
        if (m_selected[i])
            out.push_back(static_cast<int>(i));
    }
    return out;
}

void OutboundQueueList::Select(int index, bool selected)
{
    {
        std::lock_guard guard(m_lock);
        if (index < 0 || static_cast<std::size_t>(index) >= m_selected.size())
            return;
        m_selected[static_cast<std::size_t>(index)] = selected;
    }
    Changed();
}

void OutboundQueueList::ClearSelectionAndStates()
{
    {
        std::lock_guard guard(m_lock);
        m_selected.assign(m_selected.size(), false);
        for (int i = 0; i < m_lines.GetCount(); ++i) {
            std::string line = m_lines.GetAt(i);
            core::ReplaceLineTag(line, "");
            m_lines.SetItem(i, line);
        }
    }
    Changed();
}

void OutboundQueueList::SetSessionControls(bool in_session)
{
    std::function<void(bool)> controls;
    {
        std::lock_guard guard(m_lock);
        controls = m_watcher.session_controls;
    }
    if (controls)
        controls(in_session);
}

void OutboundQueueList::Assign(std::vector<std::string> lines)
{
    {
        std::lock_guard guard(m_lock);
        m_selected.assign(lines.size(), false);
        m_lines.Assign(std::move(lines));
    }
    Changed();
}

void OutboundQueueList::ReplaceLine(int index, std::string_view line)
{
    {
        std::lock_guard guard(m_lock);
        if (index < 0 || index >= m_lines.GetCount())
            return;
        m_lines.SetItem(index, line);
    }
    Changed();
}

void OutboundQueueList::RemoveLine(int index)
{
    {
        std::lock_guard guard(m_lock);
        if (index < 0 || index >= m_lines.GetCount())
            return;
        m_lines.RemoveItem(index);
        m_selected.erase(m_selected.begin() + index);
    }
    Changed();
}

void OutboundQueueList::SetSelection(const std::vector<int>& indexes)
{
    {
        std::lock_guard guard(m_lock);
        m_selected.assign(m_selected.size(), false);
        for (const int i : indexes) {
            if (i >= 0 && static_cast<std::size_t>(i) < m_selected.size())
                m_selected[static_cast<std::size_t>(i)] = true;
        }
    }
    Changed();
}

std::vector<std::string> OutboundQueueList::Lines()
{
    std::lock_guard guard(m_lock);
    return m_lines.Items();
}

void OutboundQueueList::SetWatcher(Watcher watcher)
{
    std::lock_guard guard(m_lock);
    m_watcher = std::move(watcher);
}

void OutboundQueueList::Changed()
{
    std::function<void()> changed;
    {
        std::lock_guard guard(m_lock);
        changed = m_watcher.changed;
    }
    if (changed)
        changed();
}

OutboundQueueList& TheOutboundQueue()
{
    static OutboundQueueList queue;
    return queue;
}

}  // namespace mailer
