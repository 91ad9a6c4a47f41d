#include "mailproc/events/event_setup_rules.h"

#include "core/config/tab_fields.h"
#include "mailproc/events/event_record.h"

namespace mailproc {

namespace {

const char* Flag(bool on)
{
    return on ? "1" : "0";
}

std::string Field(const std::string& line, int n)
{
    std::string out;
    (void)core::GetField(line, n, out);
    return out;
}

}  // namespace

std::string MissingEventField(const EventFields& f)
{
    if (f.name.empty())
        return "EVENTNAME";
    if (f.start.empty())
        return "FROM";
    if (f.end.empty())
        return "TO";
    if (f.target.empty())
        return "BOSS";
    return {};
}

std::string EventLineOfFields(const EventFields& f)
{
    std::string line;
    core::SetTabField(line, kEventName, f.name);
    core::SetTabField(line, kEventEnabled, Flag(f.enabled));
    core::SetTabField(line, kEventStart, f.start);
    core::SetTabField(line, kEventEnd, f.end);
    for (int d = 0; d < 7; ++d)
        core::SetTabField(line, kEventMonday + d, Flag(f.days[static_cast<std::size_t>(d)]));
    core::SetTabField(line, kEventDeleteAfterSuccess, Flag(f.delete_after_success));
    core::SetTabField(line, kEventTarget, f.target);
    core::SetTabField(line, kEventAltNumber1, f.alt_number1);
    core::SetTabField(line, kEventAltNumber2, f.alt_number2);
    core::SetTabField(line, kEventMaxTries, f.max_tries);
    core::SetTabField(line, kEventCondition, f.condition);
    core::SetTabField(line, kEventInwait, f.inwait);
    core::SetTabField(line, kEventOutwait, f.outwait);
    core::SetTabField(line, kEventOkScript, f.ok_script);
    core::SetTabField(line, kEventFailedScript, f.failed_script);
    return line;
}

EventFields EventFieldsOfLine(const std::string& line)
{
    EventFields f;
    f.name = Field(line, kEventName);
    f.enabled = Field(line, kEventEnabled) == "1";
    f.start = Field(line, kEventStart);
    f.end = Field(line, kEventEnd);
    for (int d = 0; d < 7; ++d)
        f.days[static_cast<std::size_t>(d)] = Field(line, kEventMonday + d) == "1";
    f.delete_after_success = Field(line, kEventDeleteAfterSuccess) == "1";
    f.target = Field(line, kEventTarget);
    f.alt_number1 = Field(line, kEventAltNumber1);
    f.alt_number2 = Field(line, kEventAltNumber2);
    f.max_tries = Field(line, kEventMaxTries);
    f.condition = Field(line, kEventCondition);
    f.inwait = Field(line, kEventInwait);
    f.outwait = Field(line, kEventOutwait);
    f.ok_script = Field(line, kEventOkScript);
    f.failed_script = Field(line, kEventFailedScript);
    return f;
}

std::string EventDefaultsLine(const EventFields& f)
{
    std::string line;
    core::SetTabField(line, kEventStart, f.start);
    core::SetTabField(line, kEventEnd, f.end);
    for (int d = 0; d < 7; ++d)
        core::SetTabField(line, kEventMonday + d, Flag(f.days[static_cast<std::size_t>(d)]));
    core::SetTabField(line, kEventMaxTries, f.max_tries);
    core::SetTabField(line, kEventInwait, f.inwait);
    core::SetTabField(line, kEventOutwait, f.outwait);
    core::SetTabField(line, kEventOkScript, f.ok_script);
    core::SetTabField(line, kEventFailedScript, f.failed_script);
    return line;
}

void ApplyEventDefaults(const std::string& line, EventFields& f)
{
    f.start = Field(line, kEventStart);
    f.end = Field(line, kEventEnd);
    for (int d = 0; d < 7; ++d)
        f.days[static_cast<std::size_t>(d)] = Field(line, kEventMonday + d) == "1";
    f.max_tries = Field(line, kEventMaxTries);
    f.inwait = Field(line, kEventInwait);
    f.outwait = Field(line, kEventOutwait);
    f.ok_script = Field(line, kEventOkScript);
    f.failed_script = Field(line, kEventFailedScript);
}

EventFields FileRequestEventFields(const std::string& address, const std::string& defaults_line,
                                   const std::vector<std::string>& event_lines, const std::string& online_from,
                                   const std::string& online_to)
{
    EventFields f;
    if (!defaults_line.empty()) {
        ApplyEventDefaults(defaults_line, f);
    } else {
        const bool times = !online_from.empty() && !online_to.empty();
        f.start = times ? online_from : "1:00";
        f.end = times ? online_to : "7:00";
        f.days.fill(true);
        f.max_tries = "10";
        f.inwait = "10";
        f.outwait = "30";
    }
    int count = 0;
    for (const std::string& line : event_lines)
        if (core::GetLineTag(line).starts_with("FREQ"))
            ++count;
    f.name = "FREQ_" + std::to_string(count);
    f.target = address;
    f.enabled = true;
    f.delete_after_success = true;
    return f;
}

}  // namespace mailproc
