#pragma once
// LogEventLine: the event manager's log, the event-log list of the mailer window (at most about 100 lines,
// trimmed to 60 at every 40th line) and "veskevnt.log". The list is kept here; the window that shows it
// follows it through the sink.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mailproc {

// 0 while the scheduler's stop flag is set (nothing is written), else 1.
int LogEventLine(std::string_view text);

// The list's lines as shown ("hh:mm:ss: text").
std::vector<std::string> EventLogLines();
// The top line the list scrolls to: the one before the last (0 when fewer than two lines).
int EventLogTopIndex();
// The window that shows the list: called with the lines and the top index after each change (on the logging
// thread; the window carries it to its own); empty: none.
void SetEventLogSink(std::function<void(const std::vector<std::string>& lines, int top)> sink);
// Empties the list and its line counter (a new run, a test).
void ClearEventLog();

// Every event line's local time "hh:mm:ss"; tests set their own clock (empty: the station's).
void SetEventLogClock(std::function<std::string()> time_text);

}  // namespace mailproc
