#pragma once
// The event sequencer: one step for one event (RunEvent), the reset of every event and the status report. A step
// copies its event's line, decides, calls or runs scripts, and writes the changes back to its line. When the
// list was edited meanwhile (the setup dialog), the step writes to the one line of the same name, or drops what
// it would write with a log line when there is none or several.

#include <cstdint>
#include <set>
#include <string>

#include "mailproc/events/event_list.h"
#include "mailproc/events/event_ports.h"

namespace mailproc {

class EventSequencer
{
public:
    EventSequencer(EventList& list, EventPorts& ports) : m_list(list), m_ports(ports) {}

    // One step of the event at the index: 0 when the index is not below the number of events, else 1.
    int RunEvent(int index);
    // Every event TODO with tries 0 and alternative 0, one state line logged per event.
    void ResetAllEvents();
    void ReportEventStatus();

private:
    struct Step
    {
        int index = 0;
        std::uint64_t generation = 0;
        std::string name;
        int due = 0;
        bool removed = false;
        bool dropped = false;  // the list changed and the name is not one line: nothing more is written
    };

    void RunTodo(Step& step, const EventRecord& record, const core::CConfigList& events);
    void Failed(Step& step, const EventRecord& record, const char* english, const char* russian);
    // Waits seconds x 10 steps of 100 ms; false when the stop or restart flag ended it.
    bool Pause(const EventRecord& record, int seconds, const char* english, const char* russian);
    void Warn(const EventRecord& record, const EventConditionWarning& warning);

    // The line the step writes to now, or -1 (logged) when the list changed and the name is not one line.
    int LineOf(Step& step);
    void SetField(Step& step, int field, const std::string& value);
    void SetEventState(Step& step, int state);
    void AdvanceDialAlternative(Step& step, const EventRecord& record);
    void RemoveCurrentEvent(Step& step);
    void StoreEventStep(Step& step);
    std::string Text(const char* english, const char* russian, const std::string& name,
                     const std::string& second = {}) const;

    EventList& m_list;
    EventPorts& m_ports;
    // The conditions already shown to the user this run: each warning once per event and text.
    std::set<std::string> m_warned;
};

}  // namespace mailproc
