#include "mailproc/events/event_due.h"

#include <cstdlib>
#include <sstream>

#include "core/config/config_list.h"
#include "platform/win/code_page.h"

namespace mailproc {

bool InsideEventWindow(std::string_view start, std::string_view end, int minute_of_day)
{
    const int from = EventMinuteOfDay(start);
    const int to = EventMinuteOfDay(end);
    if (from < to)
        return from <= minute_of_day && minute_of_day < to;
    if (from > to)
        return minute_of_day >= from || minute_of_day <= to;
    return false;
}

int CheckEventDue(const EventRecord& record, const core::CConfigList& events, const platform::win::LocalTime& now,
                  std::vector<EventConditionWarning>& warnings)
{
    warnings.clear();
    if (!record.enabled)
        return kEventNotToRun;
    if (record.max_tries > 0 && record.tries >= record.max_tries)
        return kEventNotToRun;
    // day_of_week counts from Sunday, the record's days from Monday.
    const int day = (now.day_of_week + 6) % 7;
    if (record.weekdays[day] != 1)
        return kEventOutsideTime;
    if (!InsideEventWindow(record.start, record.end, now.hour * 60 + now.minute))
        return kEventOutsideTime;
    if (record.condition.empty())
        return kEventDueNow;

    std::istringstream words(record.condition);
    std::string name, state_word;
    words >> name >> state_word;
    if (state_word.empty())
        warnings.push_back({"W_WREVTCAUTION", record.condition});
    for (int i = 0; i < events.GetCount(); ++i) {
        const EventRecord other = ParseEventRecord(events.GetAt(i));
        if (!platform::win::EqualsNoCaseAnsi(other.name, name))
            continue;
        const int state = other.state;
        if (state != kEventFailed && state != kEventTodo && state != kEventOk)
            return kEventDueNow;
        return platform::win::EqualsNoCaseAnsi(state_word, EventStateWord(state)) ? kEventDueNow
                                                                                  : kEventConditionNotMet;
    }
    warnings.push_back({"W_WREVTNNF", name});
    return kEventNotToRun;
}

bool EventWindowElapsed(const EventRecord& record, std::int64_t now_seconds)
{
    const std::int64_t length =
        std::llabs(static_cast<long long>(EventMinuteOfDay(record.end) - EventMinuteOfDay(record.start))) * 60;
    return now_seconds - record.last_step > length;
}

}  // namespace mailproc
