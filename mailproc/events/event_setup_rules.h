#pragma once
// The rules of the event setup dialog as functions of values: the fields of the controls, the check of the
// required ones, the event line they make (written field by field in the order the dialog always has, so
// lines keep their layout), the defaults line of "eventdef.cfg" and the defaults of a new file-request event.

#include <array>
#include <string>
#include <vector>

namespace mailproc {

inline constexpr const char* kEventDefaultsFile = "eventdef.cfg";

struct EventFields
{
    std::string name;
    bool enabled = false;
    std::string start;
    std::string end;
    std::array<bool, 7> days{};  // Monday first
    bool delete_after_success = false;
    std::string target;
    std::string alt_number1;
    std::string alt_number2;
    std::string max_tries;
    std::string condition;
    std::string inwait;
    std::string outwait;
    std::string ok_script;
    std::string failed_script;
};

// The keyword of the first required field that is empty ("EVENTNAME", "FROM", "TO", "BOSS"), or "".
std::string MissingEventField(const EventFields& fields);
// The line of a new event (no state fields: TODO with no tries).
std::string EventLineOfFields(const EventFields& fields);
EventFields EventFieldsOfLine(const std::string& line);
// The one line of "eventdef.cfg": fields 4, 5, 15-21, 8, 6, 7, 12 and 13.
std::string EventDefaultsLine(const EventFields& fields);
// The defaults line's fields put into the fields.
void ApplyEventDefaults(const std::string& defaults_line, EventFields& fields);

// A file-request event for the address: "FREQ_%d" numbered by the names beginning with "FREQ", enabled, deleted
// after success, with the defaults line when there is one, else the window of the online times (from, to; empty:
// 1:00 to 7:00) on all days with 10 tries, 10 s inwait and 30 s outwait.
EventFields FileRequestEventFields(const std::string& address, const std::string& defaults_line,
                                   const std::vector<std::string>& event_lines, const std::string& online_from,
                                   const std::string& online_to);

}  // namespace mailproc
