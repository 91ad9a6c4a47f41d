#include "mailproc/events/event_record.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/config/tab_fields.h"
#include "platform/win/code_page.h"

namespace mailproc {

namespace {

std::string Text(std::string_view line, int n)
{
    std::string field;
    (void)core::GetField(line, n, field);
    return field;
}

// "%d" of field n: leading blanks, a sign and digits; 0 when it does not begin with a number.
int Int(std::string_view line, int n)
{
    return core::GetFieldInt(line, n);
}

}  // namespace

EventRecord ParseEventRecord(std::string_view line)
{
    EventRecord r;
    std::string enabled;
    (void)core::GetField(line, kEventEnabled, enabled);
    r.enabled = enabled == "1";
    r.name = Text(line, kEventName);
    r.target = Text(line, kEventTarget);
    r.alt_number1 = Text(line, kEventAltNumber1);
    r.alt_number2 = Text(line, kEventAltNumber2);
    r.start = Text(line, kEventStart);
    r.end = Text(line, kEventEnd);
    r.condition = Text(line, kEventCondition);
    r.ok_script = Text(line, kEventOkScript);
    r.failed_script = Text(line, kEventFailedScript);
    for (int d = 0; d < 7; ++d)
        r.weekdays[d] = Int(line, kEventMonday + d);
    r.delete_after_success = Int(line, kEventDeleteAfterSuccess);
    r.inwait = Int(line, kEventInwait);
    r.outwait = Int(line, kEventOutwait);
    r.max_tries = Int(line, kEventMaxTries);
    r.tries = Int(line, kEventTries);
    r.alternative = Int(line, kEventAlternative);
    std::string last;
    (void)core::GetField(line, kEventLastStep, last);
    r.last_step = std::strtoll(last.c_str(), nullptr, 16);
    r.due = Int(line, kEventDue);
    r.state = Int(line, kEventStateField);
    return r;
}

const char* EventStateWord(int state)
{
    switch (state) {
    case kEventFailed: return "FAILED";
    case kEventTodo: return "TODO";
    case kEventOk: return "OK";
    default: return "ILLEGAL";
    }
}

int EventMinuteOfDay(std::string_view text)
{
    const std::string copy(text);
    char* rest = nullptr;
    const long hour = std::strtol(copy.c_str(), &rest, 10);
    long minute = 0;
    if (rest && *rest == ':')
        minute = std::strtol(rest + 1, nullptr, 10);
    return static_cast<int>(hour * 60 + minute);
}

std::string FormatEventText(const std::string& format, const std::string& a, const std::string& b)
{
    const int size = std::snprintf(nullptr, 0, format.c_str(), a.c_str(), b.c_str());
    std::vector<char> out(static_cast<std::size_t>(size > 0 ? size : 0) + 1);
    std::snprintf(out.data(), out.size(), format.c_str(), a.c_str(), b.c_str());
    return out.data();
}

bool IsScriptTarget(std::string_view target)
{
    return platform::win::EqualsNoCaseAnsi(target, "SCRIPT");
}

}  // namespace mailproc
