// The sequencer's steps on the test's clock with a recording station: calls with tries and alternatives, script
// events, conditions, deletion after success, a window closing on a pending event, a busy line, an interrupted
// pause, an abort, the list edited during a call, and the reset and status report.
#include "mailproc/events/event_sequencer.h"

#include <gtest/gtest.h>

#include "core/config/tab_fields.h"
#include "mailproc/events/event_dial.h"
#include "mailproc/events/event_flags.h"
#include "tests/mailproc/events/event_fakes.h"
#include "tests/mailproc/inbound/station_fixture.h"

namespace {

using eventsfix::EventLine;
using namespace mailproc;

class Sequencer : public stationfix::StationTest
{
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        ResetFlags();
        m_ports.local.day_of_week = 3;
        m_ports.local.hour = 2;
        SetBosses({{"Boss", "2:5020/1",   "+7-495-1111",
                    "",     "2:5020/1.7", "secret",
                    "",     "",           "",
                    "",     "",           "",
                    "",     "",           "",
                    "",     "",           "",
                    "",     "",           "1",
                    "",     "0",          "1"}});
    }
    void TearDown() override
    {
        ResetFlags();
        StationTest::TearDown();
    }
    static void ResetFlags()
    {
        EventFlags& f = EventManagerFlags();
        f.stop = 0;
        f.restart = 0;
        f.abort_event = 0;
        f.dialing = 0;
        f.setup_open = 0;
    }

    // An event due now (Wednesday 2:00) on every day from 1:00 to 7:00 calling the boss, with the fields given.
    void AddEvent(std::map<int, std::string> fields)
    {
        fields.emplace(kEventEnabled, "1");
        fields.emplace(kEventStart, "1:00");
        fields.emplace(kEventEnd, "7:00");
        fields.emplace(kEventTarget, "2:5020/1");
        for (int d = kEventMonday; d <= kEventSunday; ++d)
            fields.emplace(d, "1");
        m_list.List().AddTail(EventLine(fields));
    }
    std::string Field(int index, int field) { return m_list.List().GetItemField(index, field); }
    int State(int index) { return core::GetFieldInt(m_list.List().GetAt(index), kEventStateField); }

    EventList m_list;
    eventsfix::FakePorts m_ports;
    EventSequencer m_seq{m_list, m_ports};
};

TEST_F(Sequencer, ABossCallSucceedsWithItsDialDataAndTheSuccessSteps)
{
    AddEvent({{kEventName, "Poll"}, {kEventOkScript, "ok.vks"}, {kEventInwait, "2"}, {kEventOutwait, "1"}});
    m_ports.results = {1};
    EXPECT_EQ(m_seq.RunEvent(0), 1);
    ASSERT_EQ(m_ports.calls.size(), 1u);
    const mailer::CallRequest& call = m_ports.calls[0];
    EXPECT_EQ(call.number, "+7-495-1111");
    EXPECT_EQ(call.password, "secret");
    EXPECT_EQ(call.own_address, "2:5020/1.7");
    EXPECT_EQ(call.outbound_directory, Outbound() + "/2_5020_1");
    EXPECT_TRUE(call.no_empty_packet);
    EXPECT_FALSE(call.no_hydra);
    EXPECT_TRUE(call.no_zedzap);
    const std::vector<std::string> want = {
        "session on",  "busy on",   "sound EVENT_DIALING", "call +7-495-1111",         "busy off",
        "session off", "last call", "script ok.vks",       "infomail ok Poll tries 0", "inbound"};
    EXPECT_EQ(m_ports.happened, want);
    EXPECT_TRUE(m_ports.Logged("Event <Poll>: Inwait 2 sec."));
    EXPECT_TRUE(m_ports.Logged("Event <Poll>: Outwait 1 sec."));
    EXPECT_TRUE(m_ports.Logged("Event <Poll>: Dialing +7-495-1111"));
    EXPECT_TRUE(m_ports.Logged("Event <Poll>: OK"));
    EXPECT_TRUE(m_ports.Logged("Event <Poll>: Executing OK script <ok.vks>"));
    // Inwait, the pause before the call and outwait, in 100 ms steps.
    EXPECT_EQ(m_ports.slept_ms, 2000 + 1000 + 1000);
    EXPECT_EQ(State(0), kEventOk);
    EXPECT_EQ(Field(0, kEventLastStep), "6b49d200");
    EXPECT_EQ(Field(0, kEventDue), "1");
    // Finished: the next steps inside the window leave it OK and call nobody.
    m_ports.now += 10;
    EXPECT_EQ(m_seq.RunEvent(0), 1);
    EXPECT_EQ(m_ports.calls.size(), 1u);
    EXPECT_EQ(State(0), kEventOk);
    EXPECT_EQ(m_seq.RunEvent(1), 0);
}

TEST_F(Sequencer, ThreeTriesThenFailedWithTheFailedScriptAndInfomail)
{
    AddEvent({{kEventName, "Poll"}, {kEventMaxTries, "3"}, {kEventFailedScript, "bad.vks"}});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m_seq.RunEvent(0), 1);
    EXPECT_EQ(m_ports.calls.size(), 3u);
    EXPECT_EQ(State(0), kEventTodo);
    EXPECT_EQ(Field(0, kEventTries), "3");
    EXPECT_TRUE(m_ports.Logged("Event <Poll>: Dialing 2:5020/1 failed"));
    EXPECT_EQ(m_ports.Count("infomail failed Poll tries 3"), 0);
    EXPECT_EQ(m_seq.RunEvent(0), 1);
    EXPECT_EQ(m_ports.calls.size(), 3u);
    EXPECT_EQ(State(0), kEventFailed);
    EXPECT_EQ(m_ports.Count("script bad.vks"), 1);
    EXPECT_EQ(m_ports.Count("infomail failed Poll tries 3"), 1);
    EXPECT_TRUE(m_ports.Logged("Event <Poll>: Executing script <bad.vks>"));
    EXPECT_EQ(Field(0, kEventDue), "0");
    // Failed with its tries used up, it stays so while steps go on inside the window.
    m_ports.now += 5;
    (void)m_seq.RunEvent(0);
    EXPECT_EQ(State(0), kEventFailed);
}

TEST_F(Sequencer, FailedCallsTakeTheAlternativeNumbersInTurn)
{
    struct Case
    {
        const char* what;
        const char* alt1;
        const char* alt2;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {"first only", "111", "", {"+7-495-1111", "111", "+7-495-1111", "111"}},
        {"both", "111", "222", {"+7-495-1111", "111", "222", "+7-495-1111"}},
        {"second only", "", "222", {"+7-495-1111", "+7-495-1111", "+7-495-1111", "+7-495-1111"}},
        {"one character is no number", "1", "222", {"+7-495-1111", "+7-495-1111", "+7-495-1111", "+7-495-1111"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_list.List().RemoveAll();
        m_ports.calls.clear();
        AddEvent({{kEventName, "Poll"}, {kEventAltNumber1, c.alt1}, {kEventAltNumber2, c.alt2}});
        for (int i = 0; i < 4; ++i)
            (void)m_seq.RunEvent(0);
        std::vector<std::string> numbers;
        for (const auto& call : m_ports.calls)
            numbers.push_back(call.number);
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST_F(Sequencer, AScriptEventRunsBothScriptsFailedFirstAndBecomesOk)
{
    AddEvent(
        {{kEventName, "Maint"}, {kEventTarget, "script"}, {kEventOkScript, "ok.vks"}, {kEventFailedScript, "bad.vks"}});
    (void)m_seq.RunEvent(0);
    const std::vector<std::string> want = {
        "session on", "script bad.vks", "script ok.vks", "session off", "infomail ok Maint tries 0", "inbound"};
    EXPECT_EQ(m_ports.happened, want);
    EXPECT_TRUE(m_ports.calls.empty());
    EXPECT_EQ(State(0), kEventOk);
    EXPECT_TRUE(m_ports.Logged("Event <Maint>: executing script"));
    EXPECT_TRUE(m_ports.Logged("Event <Maint>: Executing script <bad.vks>"));
    EXPECT_TRUE(m_ports.Logged("Event <Maint>: End of SCRIPT-EVENT"));
}

TEST_F(Sequencer, ConditionsWarnOncePerRunLogEveryStepAndDecide)
{
    AddEvent({{kEventName, "First"}, {kEventTarget, "SCRIPT"}, {kEventCondition, "second ok"}});
    AddEvent({{kEventName, "SECOND"}, {kEventStateField, "1"}});
    AddEvent({{kEventName, "Alone"}, {kEventCondition, "Second"}});
    AddEvent({{kEventName, "Orphan"}, {kEventCondition, "Nobody ok"}, {kEventFailedScript, "bad.vks"}});
    (void)m_seq.RunEvent(0);
    EXPECT_EQ(State(0), kEventOk);  // met: the script event ran
    for (int step = 0; step < 2; ++step) {
        m_ports.now += 2;
        (void)m_seq.RunEvent(2);
    }
    EXPECT_EQ(State(2), kEventTodo);
    EXPECT_TRUE(m_ports.calls.empty());
    EXPECT_EQ(
        std::count(m_ports.log.begin(), m_ports.log.end(), "Event <Alone>: The event condition Second is incomplete."),
        2);
    (void)m_seq.RunEvent(3);
    EXPECT_EQ(State(3), kEventFailed);
    EXPECT_EQ(m_ports.Count("script bad.vks"), 1);
    EXPECT_EQ(m_ports.Count("infomail failed Orphan tries 0"), 1);
    EXPECT_TRUE(m_ports.Logged("Event <Orphan>: The event Nobody was not found."));
    const std::vector<std::string> shown = {"W_WREVTCAUTION Second", "W_WREVTNNF Nobody"};
    EXPECT_EQ(m_ports.warnings, shown);
}

TEST_F(Sequencer, DeleteAfterSuccessRemovesTheLineAndRestartsThePass)
{
    AddEvent({{kEventName, "Freq"}, {kEventDeleteAfterSuccess, "1"}});
    AddEvent({{kEventName, "Other"}});
    m_ports.results = {1};
    (void)m_seq.RunEvent(0);
    ASSERT_EQ(m_list.List().GetCount(), 1);
    EXPECT_EQ(core::GetLineTag(m_list.List().GetAt(0)), "Other");
    EXPECT_EQ(Field(0, kEventLastStep), "");  // the removed line was not written back onto its neighbour
    EXPECT_EQ(EventManagerFlags().restart.load(), 1);
    EXPECT_TRUE(m_ports.Logged("Event <Freq>: removed!"));
}

TEST_F(Sequencer, AWindowClosingOnAPendingEventFailsItOnlyRightAfterwards)
{
    AddEvent({{kEventName, "Poll"}, {kEventFailedScript, "bad.vks"}});
    (void)m_seq.RunEvent(0);  // due, call failed: pending
    EXPECT_EQ(Field(0, kEventDue), "1");
    m_ports.local.hour = 7;  // the window has closed
    m_ports.now += 30;
    (void)m_seq.RunEvent(0);
    EXPECT_EQ(State(0), kEventFailed);
    EXPECT_EQ(m_ports.Count("script bad.vks"), 1);
    EXPECT_TRUE(m_ports.Logged("Event <Poll>: Executing FAILED script <bad.vks>"));
    EXPECT_EQ(m_ports.Count("infomail failed Poll tries 1"), 1);

    // After a long pause (the program was closed) the same event stays TODO.
    m_list.List().RemoveAll();
    AddEvent({{kEventName, "Poll"}, {kEventFailedScript, "bad.vks"}});
    m_ports.local.hour = 2;
    (void)m_seq.RunEvent(0);
    m_ports.local.hour = 7;
    m_ports.now += 3600;
    (void)m_seq.RunEvent(0);
    EXPECT_EQ(State(0), kEventTodo);
    EXPECT_EQ(Field(0, kEventDue), "0");
    EXPECT_EQ(m_ports.Count("script bad.vks"), 1);
}

TEST_F(Sequencer, FinishedEventsBecomeTodoOutsideTheirWindowOrAfterALongPause)
{
    AddEvent({{kEventName, "Done"},
              {kEventStateField, "1"},
              {kEventTries, "2"},
              {kEventAlternative, "1"},
              {kEventLastStep, "6b49d1f0"}});
    (void)m_seq.RunEvent(0);
    EXPECT_EQ(State(0), kEventOk);  // inside, stepped 16 s ago
    m_ports.now += 6 * 3600 + 1;    // steps stopped longer than the window is long
    (void)m_seq.RunEvent(0);
    EXPECT_EQ(State(0), kEventTodo);
    EXPECT_EQ(Field(0, kEventTries), "0");
    EXPECT_EQ(Field(0, kEventAlternative), "0");
    EXPECT_TRUE(m_ports.calls.empty());
}

TEST_F(Sequencer, ABusyLineEndsTheStepWithNothingCounted)
{
    AddEvent({{kEventName, "Poll"}});
    m_ports.line_free = false;
    (void)m_seq.RunEvent(0);
    EXPECT_TRUE(m_ports.calls.empty());
    EXPECT_TRUE(m_ports.Logged("Event <Poll>: Modem Device Busy"));
    EXPECT_EQ(State(0), kEventTodo);
    EXPECT_EQ(Field(0, kEventTries), "");
}

TEST_F(Sequencer, AnInterruptedPauseBeforeTheCallLeavesTheEventAsItWas)
{
    AddEvent({{kEventName, "Freq"}, {kEventDeleteAfterSuccess, "1"}, {kEventOkScript, "ok.vks"}});
    m_ports.on_sleep = [](int sleeps) {
        if (sleeps == 3)
            EventManagerFlags().restart = 1;
    };
    (void)m_seq.RunEvent(0);
    EXPECT_TRUE(m_ports.calls.empty());
    ASSERT_EQ(m_list.List().GetCount(), 1);
    EXPECT_EQ(State(0), kEventTodo);
    EXPECT_EQ(Field(0, kEventTries), "");
    EXPECT_EQ(m_ports.Count("script ok.vks"), 0);
    EXPECT_EQ(m_ports.Count("infomail ok Freq tries 0"), 0);
    EXPECT_EQ(EventManagerFlags().dialing.load(), 0);
    // The mailer button's animation was started for the pause and stopped with it.
    EXPECT_EQ(m_ports.Count("busy on"), 1);
    EXPECT_EQ(m_ports.Count("busy off"), 1);
}

TEST_F(Sequencer, AnAbortDuringTheCallFailsTheEvent)
{
    AddEvent({{kEventName, "Poll"}, {kEventOutwait, "5"}});
    m_ports.during_call = [] { EventManagerFlags().abort_event = 1; };
    m_ports.results = {3};
    (void)m_seq.RunEvent(0);
    EXPECT_EQ(State(0), kEventFailed);
    EXPECT_TRUE(m_ports.Logged("Event <Poll>: Aborted by User"));
    EXPECT_EQ(EventManagerFlags().abort_event.load(), 0);
    EXPECT_FALSE(m_ports.Logged("Event <Poll>: Outwait 5 sec."));
}

TEST_F(Sequencer, AnUnknownTargetFailsTheEventWithoutACall)
{
    AddEvent({{kEventName, "Far"}, {kEventTarget, "1:2/3"}});
    (void)m_seq.RunEvent(0);
    EXPECT_TRUE(m_ports.calls.empty());
    EXPECT_EQ(State(0), kEventFailed);
    EXPECT_TRUE(m_ports.Logged("Event <Far>: System <1:2/3> not found"));
    EXPECT_TRUE(m_ports.Logged("Event <Far>: Address not found!"));
}

TEST_F(Sequencer, AListEditedDuringTheCallGetsTheStateOnTheLineOfTheSameName)
{
    AddEvent({{kEventName, "Poll"}});
    m_ports.results = {1};
    m_ports.during_call = [this] {
        m_list.Edit([](core::CConfigList& list) { list.AddHead(EventLine({{kEventName, "New"}})); });
    };
    (void)m_seq.RunEvent(0);
    ASSERT_EQ(m_list.List().GetCount(), 2);
    EXPECT_EQ(State(0), kEventTodo);
    EXPECT_EQ(Field(0, kEventLastStep), "");
    EXPECT_EQ(State(1), kEventOk);
    EXPECT_EQ(Field(1, kEventLastStep), "6b49d200");

    // Two lines of that name now: what the step would write is dropped, and said so.
    m_list.List().RemoveAll();
    AddEvent({{kEventName, "Poll"}});
    m_ports.results = {1};
    m_ports.during_call = [this] {
        m_list.Edit([](core::CConfigList& list) { list.AddTail(EventLine({{kEventName, "poll"}})); });
    };
    (void)m_seq.RunEvent(0);
    EXPECT_EQ(State(0), kEventTodo);
    EXPECT_EQ(State(1), kEventTodo);
    EXPECT_EQ(std::count(m_ports.log.begin(), m_ports.log.end(),
                         "Event <Poll>: the event list was changed, the result is not stored"),
              1);  // said once for the step
}

TEST_F(Sequencer, ResetAndStatusReport)
{
    AddEvent({{kEventName, "A"}, {kEventStateField, "1"}, {kEventTries, "2"}, {kEventAlternative, "1"}});
    AddEvent({{kEventName, "B"}, {kEventStateField, "-1"}, {kEventTries, "5"}});
    AddEvent({{kEventName, "C"}, {kEventStateField, "4"}});
    m_seq.ReportEventStatus();
    const std::vector<std::string> report = {"====================================",
                                             "        EVENT-STATUS REPORT:        ",
                                             "====================================",
                                             "Event <A> Status=OK Try=2",
                                             "Event <B> Status=FAILED Try=5",
                                             "Event <C> Status=ILLEGAL Try=0",
                                             " --- end ---"};
    EXPECT_EQ(m_ports.log, report);
    m_ports.log.clear();
    m_seq.ResetAllEvents();
    const std::vector<std::string> reset = {"Resetting events", "Event <A>: TODO", "Event <B>: TODO",
                                            "Event <C>: TODO"};
    EXPECT_EQ(m_ports.log, reset);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(State(i), kEventTodo);
        EXPECT_EQ(Field(i, kEventTries), "0");
        EXPECT_EQ(Field(i, kEventAlternative), "0");
    }
}

}  // namespace
