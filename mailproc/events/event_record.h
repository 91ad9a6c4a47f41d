#pragma once
// One event of "events.cfg": a TAB line of 28 fields, parsed for one sequencer step into a record. Texts are
// taken whole, whatever their length: a long script path or name is neither cut nor dropped.

#include <cstdint>
#include <string>
#include <string_view>

namespace mailproc {

// The fields of an event line, counted from 0 (1 and 2 are not used).
enum EventField : int {
    kEventName = 0,
    kEventEnabled = 3,
    kEventStart = 4,  // "H:M"
    kEventEnd = 5,
    kEventInwait = 6,    // seconds before the call
    kEventOutwait = 7,   // seconds after the call
    kEventMaxTries = 8,  // 0 unlimited
    kEventTarget = 9,    // an address, or "SCRIPT"
    kEventAltNumber1 = 10,
    kEventAltNumber2 = 11,
    kEventOkScript = 12,
    kEventFailedScript = 13,
    kEventCondition = 14,  // "<event name> <state word>"
    kEventMonday = 15,     // 15-20 Monday to Saturday, 21 Sunday
    kEventSunday = 21,
    kEventLastStep = 22,  // seconds since 1970, "%lx"
    kEventStateField = 23,
    kEventTries = 24,
    kEventAlternative = 25,
    kEventDue = 26,
    kEventDeleteAfterSuccess = 27,
};
constexpr int kEventFieldCount = 28;

// The state of field 23.
enum EventState : int {
    kEventFailed = -1,
    kEventTodo = 0,
    kEventOk = 1,
};

struct EventRecord
{
    bool enabled = false;
    std::string name;
    std::string target;
    std::string alt_number1;
    std::string alt_number2;
    std::string start;
    std::string end;
    std::string condition;
    std::string ok_script;
    std::string failed_script;
    int weekdays[7] = {};  // Monday first
    int delete_after_success = 0;
    int inwait = 0;
    int outwait = 0;
    int max_tries = 0;
    int tries = 0;
    int alternative = 0;
    std::int64_t last_step = 0;
    int due = 0;
    int state = kEventTodo;
};

EventRecord ParseEventRecord(std::string_view line);

// "FAILED", "TODO", "OK", or "ILLEGAL" for any other value.
const char* EventStateWord(int state);

// Minutes after midnight of an "H:M" text; what does not read as a number counts as 0.
int EventMinuteOfDay(std::string_view text);

// A script path or alternative number is used only when it holds at least 2 characters.
inline bool EventTextSet(std::string_view text)
{
    return text.size() >= 2;
}

// A log text of the event manager: the format's "%s" places filled with a and b, in order.
std::string FormatEventText(const std::string& format, const std::string& a, const std::string& b = {});

// The target "SCRIPT" (any case) runs scripts instead of calling.
bool IsScriptTarget(std::string_view target);

}  // namespace mailproc
