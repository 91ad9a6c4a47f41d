#pragma once
// Which event is due: a pure decision over the event, the list it lives in and a local time the caller passes,
// so that the sequencer and its tests share one rule for windows across midnight, weekdays, tries and conditions.

#include <cstdint>
#include <string>
#include <vector>

#include "mailproc/events/event_record.h"
#include "platform/win/clock.h"

namespace core {
class CConfigList;
}

namespace mailproc {

enum EventDue : int {
    kEventDueNow = 1,
    kEventNotToRun = 0,      // disabled, tries used up, or the condition names no event
    kEventOutsideTime = -1,  // outside its weekdays or window
    kEventConditionNotMet = -2,
};

// A condition that could not be read as written: the catalog key and its argument.
struct EventConditionWarning
{
    std::string key;  // "W_WREVTCAUTION" (fewer than two words) or "W_WREVTNNF" (no such event); empty: none
    std::string argument;
};

// CheckEventDue. events: the event lines, searched in list order for the condition's event; warnings: what the
// condition gave to warn about, in order.
int CheckEventDue(const EventRecord& record, const core::CConfigList& events, const platform::win::LocalTime& now,
                  std::vector<EventConditionWarning>& warnings);

// Inside the window "start"-"end" at the minute of the day (a window across midnight includes its end minute;
// equal start and end is never inside).
bool InsideEventWindow(std::string_view start, std::string_view end, int minute_of_day);

// EventWindowElapsed: the seconds since the event's last step exceed the length of its window.
bool EventWindowElapsed(const EventRecord& record, std::int64_t now_seconds);

}  // namespace mailproc
