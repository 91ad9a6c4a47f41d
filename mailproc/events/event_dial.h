#pragma once
// DialEventSystem: the call of one event step. A script event runs its scripts; any other target is looked up
// as a boss, else in the nodelist, and called with the number of the event's alternative.

#include <string>

#include "mailproc/events/event_ports.h"
#include "mailproc/events/event_record.h"

namespace mailproc {

// Results beside CallSystem's own (1 success, other values a failed try).
constexpr int kEventDialNotFound = 10;
// The pause before the call was cut short by the stop or restart flag: no call was made.
constexpr int kEventDialInterrupted = -1;

int DialEventSystem(const std::string& target, const EventRecord& record, EventPorts& ports);

// The request for a target that is not a script: false when it is neither a boss nor in the nodelist.
bool BuildEventCall(const std::string& target, const EventRecord& record, mailer::CallRequest& out);

}  // namespace mailproc
