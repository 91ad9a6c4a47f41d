#include "mailproc/events/event_log.h"

#include <mutex>

#include "core/logs/job_log.h"
#include "mailproc/events/event_flags.h"

namespace mailproc {

namespace {

constexpr int kTrimEvery = 40;
constexpr std::size_t kTrimAbove = 60;

struct EventLogState
{
    std::mutex lock;
    std::vector<std::string> lines;
    long counter = 0;
    std::function<void(const std::vector<std::string>&, int)> sink;
    std::function<std::string()> clock;
};

EventLogState& State()
{
    static EventLogState state;
    return state;
}

int TopOf(const std::vector<std::string>& lines)
{
    return lines.size() < 2 ? 0 : static_cast<int>(lines.size()) - 2;
}

std::string TimeText(EventLogState& s)
{
    if (s.clock)
        return s.clock();
    std::string date, time;
    core::LocalDateTimeTexts(date, time);
    return time;
}

}  // namespace

int LogEventLine(std::string_view text)
{
    if (EventManagerFlags().stop != 0)
        return 0;
    EventLogState& s = State();
    std::vector<std::string> shown;
    std::function<void(const std::vector<std::string>&, int)> sink;
    {
        std::lock_guard lock(s.lock);
        ++s.counter;
        s.lines.push_back(TimeText(s) + ": " + std::string(text));
        if (s.counter % kTrimEvery == 0 && s.lines.size() > kTrimAbove)
            s.lines.erase(s.lines.begin(), s.lines.end() - static_cast<std::ptrdiff_t>(kTrimAbove));
        sink = s.sink;
        if (sink)
            shown = s.lines;
    }
    if (sink)
        sink(shown, TopOf(shown));
    core::WriteLog(core::kEventsLog, text);
    return 1;
}

std::vector<std::string> EventLogLines()
{
    std::lock_guard lock(State().lock);
    return State().lines;
}

int EventLogTopIndex()
{
    std::lock_guard lock(State().lock);
    return TopOf(State().lines);
}

void SetEventLogSink(std::function<void(const std::vector<std::string>& lines, int top)> sink)
{
    std::lock_guard lock(State().lock);
    State().sink = std::move(sink);
}

void ClearEventLog()
{
    std::lock_guard lock(State().lock);
    State().lines.clear();
    State().counter = 0;
}

void SetEventLogClock(std::function<std::string()> time_text)
{
    std::lock_guard lock(State().lock);
    State().clock = std::move(time_text);
}

}  // namespace mailproc
