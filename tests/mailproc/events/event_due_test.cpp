// Which event is due, over a clock the test passes: windows across midnight and at their end minute, weekdays,
// tries, disabled events and conditions on other events; and the line layout of an event.
#include "mailproc/events/event_due.h"

#include <gtest/gtest.h>

#include "core/config/config_list.h"
#include "tests/mailproc/events/event_fakes.h"

namespace {

using eventsfix::EventLine;
using namespace mailproc;

platform::win::LocalTime At(int day_of_week, int hour, int minute)
{
    platform::win::LocalTime t;
    t.day_of_week = day_of_week;
    t.hour = hour;
    t.minute = minute;
    return t;
}

constexpr int kSunday = 0;
constexpr int kMonday = 1;
constexpr int kWednesday = 3;

std::map<int, std::string> AllDays(std::map<int, std::string> fields)
{
    for (int d = kEventMonday; d <= kEventSunday; ++d)
        fields.emplace(d, "1");
    fields.emplace(kEventEnabled, "1");
    return fields;
}

TEST(CheckEventDue, WindowsDaysAndTries)
{
    struct Case
    {
        const char* what;
        std::map<int, std::string> fields;
        platform::win::LocalTime now;
        int want;
    };
    const std::map<int, std::string> night = AllDays({{kEventStart, "22:00"}, {kEventEnd, "6:00"}});
    const std::map<int, std::string> early = AllDays({{kEventStart, "1:00"}, {kEventEnd, "7:00"}});
    std::map<int, std::string> monday_only = {
        {kEventEnabled, "1"}, {kEventStart, "0:00"}, {kEventEnd, "23:59"}, {kEventMonday, "1"}};
    std::map<int, std::string> disabled = early;
    disabled[kEventEnabled] = "0";
    std::map<int, std::string> used_up = early;
    used_up[kEventMaxTries] = "3";
    used_up[kEventTries] = "3";
    std::map<int, std::string> one_left = used_up;
    one_left[kEventTries] = "2";
    std::map<int, std::string> unlimited = early;
    unlimited[kEventTries] = "99";
    const Case cases[] = {
        {"across midnight, late", night, At(kWednesday, 23, 30), kEventDueNow},
        {"across midnight, its end minute counts", night, At(kWednesday, 6, 0), kEventDueNow},
        {"across midnight, after the end", night, At(kWednesday, 6, 1), kEventOutsideTime},
        {"across midnight, midnight", night, At(kWednesday, 0, 0), kEventDueNow},
        {"across midnight, before the start", night, At(kWednesday, 21, 59), kEventOutsideTime},
        {"same day, its start", early, At(kWednesday, 1, 0), kEventDueNow},
        {"same day, last minute", early, At(kWednesday, 6, 59), kEventDueNow},
        {"same day, its end minute is out", early, At(kWednesday, 7, 0), kEventOutsideTime},
        {"start equal to end", AllDays({{kEventStart, "5:00"}, {kEventEnd, "5:00"}}), At(kWednesday, 5, 0),
         kEventOutsideTime},
        {"an unreadable start reads as midnight", AllDays({{kEventStart, "x"}, {kEventEnd, "6:00"}}),
         At(kWednesday, 0, 30), kEventDueNow},
        {"its weekday", monday_only, At(kMonday, 12, 0), kEventDueNow},
        {"another weekday", monday_only, At(kSunday, 12, 0), kEventOutsideTime},
        {"disabled", disabled, At(kWednesday, 2, 0), kEventNotToRun},
        {"tries used up", used_up, At(kWednesday, 2, 0), kEventNotToRun},
        {"tries used up comes before the window", used_up, At(kWednesday, 12, 0), kEventNotToRun},
        {"one try left", one_left, At(kWednesday, 2, 0), kEventDueNow},
        {"no limit", unlimited, At(kWednesday, 2, 0), kEventDueNow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::CConfigList list;
        list.AddTail(EventLine(c.fields));
        std::vector<EventConditionWarning> warnings;
        EXPECT_EQ(CheckEventDue(ParseEventRecord(list.GetAt(0)), list, c.now, warnings), c.want);
        EXPECT_TRUE(warnings.empty());
    }
}

TEST(CheckEventDue, ConditionsOnAnotherEvent)
{
    struct Case
    {
        const char* condition;
        const char* other_state;
        int want;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"other ok", "1", kEventDueNow, {}},  // names and state words in any case
        {"OTHER failed", "1", kEventConditionNotMet, {}},
        {"Other TODO", "", kEventDueNow, {}},  // an empty state reads as TODO
        {"Other   ok   more", "1", kEventDueNow, {}},
        {"Other", "1", kEventConditionNotMet, {"W_WREVTCAUTION Other"}},
        {"Other illegal", "7", kEventDueNow, {}},  // a state that is none of the three is met
        {"Missing ok", "1", kEventNotToRun, {"W_WREVTNNF Missing"}},
        {"Missing", "1", kEventNotToRun, {"W_WREVTCAUTION Missing", "W_WREVTNNF Missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        core::CConfigList list;
        list.AddTail(EventLine(AllDays(
            {{kEventName, "Poll"}, {kEventStart, "1:00"}, {kEventEnd, "7:00"}, {kEventCondition, c.condition}})));
        list.AddTail(EventLine({{kEventName, "oTHER"}, {kEventStateField, c.other_state}}));
        std::vector<EventConditionWarning> warnings;
        EXPECT_EQ(CheckEventDue(ParseEventRecord(list.GetAt(0)), list, At(kWednesday, 2, 0), warnings), c.want);
        std::vector<std::string> got;
        for (const auto& w : warnings)
            got.push_back(w.key + " " + w.argument);
        EXPECT_EQ(got, c.warnings);
    }
}

TEST(EventRecord, FieldsAndStateWords)
{
    std::map<int, std::string> fields = AllDays({{kEventName, "Night"}, {kEventStart, "22:00"}, {kEventEnd, "6:00"}});
    fields[kEventTarget] = "2:5020/1";
    fields[kEventOkScript] = "/home/me/ok.vks";
    fields[kEventFailedScript] = "/home/me/" + std::string(400, 'f') + ".vks";  // long paths are taken whole
    fields[kEventLastStep] = "6b49d200";
    fields[kEventStateField] = "-1";
    fields[kEventTries] = "4";
    fields[kEventAlternative] = "2";
    fields[kEventDue] = "1";
    fields[kEventDeleteAfterSuccess] = "1";
    fields[kEventSunday] = "0";
    const EventRecord r = ParseEventRecord(EventLine(fields));
    EXPECT_TRUE(r.enabled);
    EXPECT_EQ(r.name, "Night");
    EXPECT_EQ(r.target, "2:5020/1");
    EXPECT_EQ(r.ok_script, "/home/me/ok.vks");
    EXPECT_EQ(r.failed_script.size(), 413u);
    EXPECT_EQ(r.last_step, 0x6b49d200);
    EXPECT_EQ(r.state, kEventFailed);
    EXPECT_EQ(r.tries, 4);
    EXPECT_EQ(r.alternative, 2);
    EXPECT_EQ(r.due, 1);
    EXPECT_EQ(r.delete_after_success, 1);
    EXPECT_EQ(r.weekdays[0], 1);
    EXPECT_EQ(r.weekdays[6], 0);
    // A short line: the missing fields read as empty and 0.
    const EventRecord short_line = ParseEventRecord("Short\t\t\t1");
    EXPECT_TRUE(short_line.enabled);
    EXPECT_EQ(short_line.state, kEventTodo);
    EXPECT_STREQ(EventStateWord(kEventOk), "OK");
    EXPECT_STREQ(EventStateWord(kEventTodo), "TODO");
    EXPECT_STREQ(EventStateWord(kEventFailed), "FAILED");
    EXPECT_STREQ(EventStateWord(2), "ILLEGAL");
}

TEST(EventWindowElapsed, StepsStoppedLongerThanTheWindow)
{
    EventRecord r;
    r.start = "1:00";
    r.end = "7:00";  // six hours
    r.last_step = 1'000'000;
    EXPECT_FALSE(EventWindowElapsed(r, 1'000'000 + 6 * 3600));
    EXPECT_TRUE(EventWindowElapsed(r, 1'000'000 + 6 * 3600 + 1));
    r.start = "22:00";
    r.end = "6:00";  // the difference on one date: sixteen hours
    EXPECT_FALSE(EventWindowElapsed(r, 1'000'000 + 16 * 3600));
    EXPECT_TRUE(EventWindowElapsed(r, 1'000'000 + 16 * 3600 + 1));
}

}  // namespace
