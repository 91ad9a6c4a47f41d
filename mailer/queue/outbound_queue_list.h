#pragma once
// The outbound queue of the run: the queue lines with their selection, kept under a lock because the mailer
// thread reads and marks them while the user-interface thread shows and edits them. The mailer window watches
// it and shows every change; without a window it works alone.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/config_list.h"
#include "mailer/queue/outbound_queue_service.h"

namespace mailer {

class OutboundQueueList final : public OutboundQueueService
{
public:
    // What the queue tells the window that shows it, on the thread that made the change: the lines or their
    // selection changed; the buttons go into session or idle mode.
    struct Watcher
    {
        std::function<void()> changed;
        std::function<void(bool in_session)> session_controls;
    };

    int Count() override;
    std::string Line(int index) override;
    void SetCallState(int index, std::string_view state) override;
    std::vector<int> Selected() override;
    void Select(int index, bool selected) override;
    void ClearSelectionAndStates() override;
    void SetSessionControls(bool in_session) override;

    // The whole queue replaced; nothing selected.
    void Assign(std::vector<std::string> lines);
    // Line n replaced, or removed; nothing for an index out of range.
    void ReplaceLine(int index, std::string_view line);
    void RemoveLine(int index);
    // Every line unselected, then these selected (indexes out of range are skipped).
    void SetSelection(const std::vector<int>& indexes);
    std::vector<std::string> Lines();

    void SetWatcher(Watcher watcher);

private:
    void Changed();

    std::mutex m_lock;
    core::CConfigList m_lines;
    std::vector<bool> m_selected;
    Watcher m_watcher;
};

// The queue of the run (OutboundQueue() gives it unless a test has put its own).
OutboundQueueList& TheOutboundQueue();

}  // namespace mailer
