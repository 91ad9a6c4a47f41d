// The mailer window without a screen: the queue it rebuilds and shows, the commands and what they refuse while a
// session runs, the abort wait, the skip requests, the event buttons, the views, the log and the status fields.
#include "mailer/status/mailer_status_dlg.h"

#include <gtest/gtest.h>

#include "core/logs/mailer_log.h"
#include "mailer/status/session_status.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_box.h"
#include "platform/ui/range_controls.h"
#include "platform/ui/testing.h"
#include "tests/mailer/status/mailer_window_station.h"
#include "tests/support/dialog_script.h"

namespace {

namespace ui = platform::ui;
using D = mailer::CMailerStatusDlg;

constexpr const char* kStopFirst = "Stop the mailer first.";
constexpr const char* kStopSessionFirst = "Stop the mailer session first.";

class MailerWindow : public statusfix::MailerWindowStation
{
protected:
    void TwoBosses()
    {
        SetBosses({
            {"Boss Station", "2:5020/1", "+7-095-111", "2:5020/1.42", "secret", ""},
            {"Second", "2:5020/2", "+7-095-222", "2:5020/2.42", "", ""},
        });
    }
};

TEST_F(MailerWindow, RebuildQueueListsTheLinesWithoutPasswordsAndReportsSystemsWithoutDialData)
{
    TwoBosses();
    Put("2_5030_9", "0000AB03.PKT");
    D& w = Window();
    w.RebuildQueue();
    EXPECT_EQ(testsupport::ListItems(w, D::kQueueList),
              (std::vector<std::string>{"\t2:5020/1\tBOSS\tBoss Station\t+7-095-111\t********\t2:5020/1.42",
                                        "\t2:5020/2\tBOSS\tSecond\t+7-095-222\t\t2:5020/2.42"}));
    // The call itself takes the password.
    EXPECT_EQ(m_queue.Line(0), "\t2:5020/1\tBOSS\tBoss Station\t+7-095-111\tsecret\t2:5020/1.42");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"No dial data for 2:5030/9: the system is skipped."});
}

TEST_F(MailerWindow, CommandsThatWouldDisturbASessionAreRefused)
{
    TwoBosses();
    D& w = Window();
    w.RebuildQueue();
    w.SelectItem(D::kQueueList, 1);
    m_busy = true;
    struct Case
    {
        const char* what;
        std::function<void()> act;
        const char* box;
    };
    const Case cases[] = {
        {"Start", [&] { w.Click(D::kCallQueue); }, kStopSessionFirst},
        {"Rescan", [&] { w.SendCommand(D::kRescan); }, kStopFirst},
        {"Remove Call", [&] { w.SendCommand(D::kRemoveCall); }, kStopFirst},
        {"Double-click", [&] { w.SendNotify(D::kQueueList, ui::Notify::DoubleClicked); }, kStopFirst},
        {"Selection", [&] { w.SelectItem(D::kQueueList, 0); }, kStopFirst},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::testing::ClearBoxLog();
        c.act();
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.box});
    }
    EXPECT_EQ(m_queue.Count(), 2);
    EXPECT_EQ(m_queue.Selected(), std::vector<int>{1});  // the refused selection is shown as it stands
    EXPECT_EQ(ui::ListBox(w, D::kQueueList).SelectedItems(), std::vector<int>{1});
    EXPECT_EQ(m_scans, 0);
    EXPECT_EQ(m_starts, 0);

    m_busy = false;
    m_event = true;
    ui::testing::ClearBoxLog();
    w.Click(D::kCallQueue);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"An event call is active. Try again later."});
    EXPECT_EQ(m_starts, 0);
}

TEST_F(MailerWindow, StartRescansAnEmptyQueueFirstAndCallsOnlyWhenThereIsSomethingToCall)
{
    D& w = Window();
    w.Click(D::kCallQueue);
    EXPECT_EQ(m_scans, 1);
    EXPECT_EQ(m_starts, 0);  // still empty: nothing to call
    EXPECT_EQ(core::GetMailerStateText(), "Idle");
    EXPECT_EQ(m_calls, std::vector<std::string>{"mail again"});
    EXPECT_TRUE(w.IsEnabled(D::kRescan));

    TwoBosses();
    w.Click(D::kCallQueue);  // the rescan builds the queue, then the mailer starts
    EXPECT_EQ(m_scans, 2);
    EXPECT_EQ(m_starts, 1);
    w.Click(D::kCallQueue);  // a queue that holds lines is called as it is
    EXPECT_EQ(m_scans, 2);
    EXPECT_EQ(m_starts, 2);
}

TEST_F(MailerWindow, AbortWaitsTwentyFiveTicksForTheSessionAndEachRequestCountsAnew)
{
    D& w = Window();
    w.SendCommand(D::kAbort);  // no session
    EXPECT_EQ(Boxes(), std::vector<std::string>{"No mailer session is active."});
    EXPECT_FALSE(w.TimerActive(D::kAbortTimer));

    m_busy = true;
    w.SendCommand(D::kAbort);
    EXPECT_EQ(mailer::MailerAbortState().load(), mailer::kAbortRequested);
    EXPECT_EQ(w.Text(D::kStateText), "Abort pending");
    EXPECT_EQ(w.TimerInterval(D::kAbortTimer), 1000);
    for (int tick = 1; tick <= 10; ++tick)
        w.FireTimer(D::kAbortTimer);
    w.SendCommand(D::kAbort);  // pending already: nothing, the count goes on
    mailer::SkipCallRequest() = 1;
    for (int tick = 11; tick <= 25; ++tick)
        w.FireTimer(D::kAbortTimer);
    EXPECT_TRUE(w.TimerActive(D::kAbortTimer));
    EXPECT_EQ(mailer::MailerAbortState().load(), mailer::kAbortRequested);
    w.FireTimer(D::kAbortTimer);  // the 26th tick: given up
    EXPECT_FALSE(w.TimerActive(D::kAbortTimer));
    EXPECT_EQ(w.Text(D::kStateText), "Abort failed");
    EXPECT_EQ(mailer::MailerAbortState().load(), mailer::kAbortNone);
    EXPECT_EQ(mailer::SkipCallRequest().load(), 0);

    // A new request waits its own 25 ticks; the session honours it on the 20th.
    w.SendCommand(D::kAbort);
    for (int tick = 1; tick < 20; ++tick)
        w.FireTimer(D::kAbortTimer);
    EXPECT_EQ(w.Text(D::kStateText), "Abort pending");
    mailer::MailerAbortState() = mailer::kAbortHonoured;
    w.FireTimer(D::kAbortTimer);
    EXPECT_FALSE(w.TimerActive(D::kAbortTimer));
    EXPECT_EQ(w.Text(D::kStateText), "Aborted");
    EXPECT_EQ(mailer::MailerAbortState().load(), mailer::kAbortNone);
}

TEST_F(MailerWindow, SkipRequestsNeedASessionNoPendingRequestAndForFilesAYes)
{
    struct Case
    {
        const char* what;
        int button;
        bool busy;
        int abort_before;
        int skip_before;
        int answer;  // for the question; 0: none asked
        int abort_after;
        int skip_call_after;
        int receive_after;
    };
    const int yes = ui::kIdYes, no = ui::kIdNo;
    const Case cases[] = {
        {"skip call", D::kSkipCall, true, 0, 0, 0, 1, 1, 0},
        {"skip call, no session", D::kSkipCall, false, 0, 0, 0, 0, 0, 0},
        {"skip call, abort pending", D::kSkipCall, true, 1, 0, 0, 1, 0, 0},
        {"skip file, yes", D::kSkipFile, true, 0, 0, yes, 0, 0, 1},
        {"skip file, no", D::kSkipFile, true, 0, 0, no, 0, 0, 0},
        {"remove file, yes", D::kRemoveFile, true, 0, 0, yes, 0, 0, -1},
        {"remove file, skip pending", D::kRemoveFile, true, 0, 1, 0, 0, 0, 1},
        {"skip file, abort pending", D::kSkipFile, true, 1, 0, 0, 1, 0, 0},
        {"skip file, no session", D::kSkipFile, false, 0, 0, 0, 0, 0, 0},
    };
    D& w = Window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::testing::ClearBoxLog();
        m_busy = c.busy;
        mailer::MailerAbortState() = c.abort_before;
        mailer::SkipCallRequest() = 0;
        mailer::ReceiveSkipRequest() = c.skip_before;
        if (c.answer)
            ui::testing::QueueBoxAnswer(c.answer);
        w.SendCommand(c.button);
        EXPECT_EQ(Boxes().size(), c.answer ? 1u : 0u);
        EXPECT_EQ(mailer::MailerAbortState().load(), c.abort_after);
        EXPECT_EQ(mailer::SkipCallRequest().load(), c.skip_call_after);
        EXPECT_EQ(mailer::ReceiveSkipRequest().load(), c.receive_after);
    }
}

TEST_F(MailerWindow, RemoveCallAndChangeDestinationEditTheQueueOnly)
{
    TwoBosses();
    Put("2_5020_1", "0000AB01.PKT");
    D& w = Window();
    w.RebuildQueue();
    w.SendCommand(D::kRemoveCall);  // nothing selected: nothing asked
    EXPECT_TRUE(Boxes().empty());

    w.SelectItem(D::kQueueList, 0);
    w.SendNotify(D::kQueueList, ui::Notify::DoubleClicked);
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0], "change \t2:5020/1\tBOSS,MO\tBoss Station\t+7-095-111\tsecret\t2:5020/1.42");
    EXPECT_EQ(ui::ListBox(w, D::kQueueList).Text(0), "\t2:5020/1\tBOSS\tNew name\t999\t********\t2:5020/1.42");

    ui::testing::QueueBoxAnswer(ui::kIdNo);
    w.SendCommand(D::kRemoveCall);
    EXPECT_EQ(m_queue.Count(), 2);
    ui::testing::QueueBoxAnswer(ui::kIdYes);
    w.SendCommand(D::kRemoveCall);
    EXPECT_EQ(testsupport::ListItems(w, D::kQueueList),
              std::vector<std::string>{"\t2:5020/2\tBOSS\tSecond\t+7-095-222\t\t2:5020/2.42"});
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(Folder("2_5020_1") + "/0000AB01.PKT"));  // its files stay
}

TEST_F(MailerWindow, SessionModeSwapsTheButtonsAndTheEventButtonsFollowTheSwitch)
{
    D& w = Window();
    const int session_buttons[] = {D::kSkipCall, D::kSkipFile, D::kRemoveFile, D::kAbort};
    const int idle_buttons[] = {D::kRescan, D::kRemoveCall, D::kCallQueue};
    for (const bool in_session : {true, false}) {
        SCOPED_TRACE(in_session);
        m_queue.SetSessionControls(in_session);
        for (const int id : session_buttons)
            EXPECT_EQ(w.IsEnabled(id), in_session) << id;
        for (const int id : idle_buttons)
            EXPECT_EQ(w.IsEnabled(id), !in_session) << id;
        EXPECT_EQ(w.InSession(), in_session);
    }

    EXPECT_TRUE(w.IsEnabled(D::kEventsOn));
    EXPECT_FALSE(w.IsEnabled(D::kEventsOff));
    w.Click(D::kEventsOn);
    EXPECT_TRUE(m_events_on);
    EXPECT_FALSE(w.IsEnabled(D::kEventsOn));
    EXPECT_TRUE(w.IsEnabled(D::kEventsOff));
    w.Click(D::kEventsOff);
    EXPECT_FALSE(m_events_on);
    w.Click(D::kEventsSetup);
    EXPECT_EQ(m_event_lines, (std::vector<std::string>{"Enabling Events ...", "Disabling Events ..."}));
    EXPECT_EQ(m_calls, (std::vector<std::string>{"report", "setup"}));

    EXPECT_TRUE(w.IsVisible(D::kQueueList));
    EXPECT_EQ(w.Text(D::kViewSwitch), "Mailer Queue");
    w.Click(D::kViewSwitch);
    EXPECT_FALSE(w.IsVisible(D::kQueueList));
    EXPECT_TRUE(w.IsVisible(D::kEventLog));
    EXPECT_EQ(w.Text(D::kViewSwitch), "Event Log");
    w.ShowEventLines({"01:02:03: Event <Night> Status=OK Try=1", "01:02:04: done"}, 0);
    EXPECT_EQ(testsupport::ListItems(w, D::kEventLog).size(), 2u);
    w.ShowQueueView(true);
    EXPECT_TRUE(w.IsVisible(D::kQueueList));
}

TEST_F(MailerWindow, TheMailerLogKeepsTenThousandLinesWithTheLastTwoInView)
{
    D& w = Window();
    for (int i = 0; i < D::kMailerLogLines + 5; ++i)
        w.AddListLine("line " + std::to_string(i));
    ui::ListBox log(w, D::kMailerLog);
    ASSERT_EQ(log.Count(), D::kMailerLogLines);
    EXPECT_EQ(log.Text(0).substr(8), "  line 5");
    EXPECT_EQ(log.Text(log.Count() - 1).substr(8), "  line 10004");
    EXPECT_EQ(log.TopIndex(), log.Count() - 2);
    ui::ProgressBar(w, D::kSendProgress).SetPos(40);
    w.SendCommand(D::kClear);
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(ui::ProgressBar(w, D::kSendProgress).Pos(), 0);
}

TEST_F(MailerWindow, RefreshStatusShowsTheSharedStatus)
{
    D& w = Window();
    mailer::MailerProgressData& p = mailer::MailerProgress();
    p.remote_info[0].Set("Boss Station");
    p.remote_info[1].Set("Ivan Petrov");
    p.remote_info[2].Set("Moscow");
    p.cost.Set("(1.50EUR)");
    p.send.status.Set("0000AB01.MO0, 4000 bytes, 00:00:02");
    p.send.rate = 1900;
    p.send.position = 2048;
    p.send.maximum = 4000;
    p.send.percentage = 51;
    p.send.elapsed = 3725;
    p.receive.status.Set("");
    p.receive.elapsed = 59;
    (void)core::SetMailerStateText("Sending");
    w.RefreshStatus();
    EXPECT_EQ(w.Text(D::kRemoteInfo), "Boss Station\r\nIvan Petrov\r\nMoscow");
    EXPECT_EQ(w.Text(D::kSendTime), "01:02:05 (1.50EUR)");
    EXPECT_EQ(w.Text(D::kReceiveTime), "00:00:59 (1.50EUR)");
    EXPECT_EQ(w.Text(D::kStateText), "Sending");
    EXPECT_EQ(w.Text(D::kSendRate), "1900");
    EXPECT_EQ(w.Text(D::kSendPosition), "2048");
    EXPECT_EQ(w.Text(D::kSendMaximum), "4000");
    EXPECT_EQ(w.Text(D::kReceiveMaximum), "0");
    EXPECT_EQ(w.Text(D::kSendStatus), "0000AB01.MO0, 4000 bytes, 00:00:02");
    EXPECT_EQ(ui::ProgressBar(w, D::kSendProgress).Pos(), 51);
    EXPECT_EQ(ui::ProgressBar(w, D::kReceiveProgress).Pos(), 0);
}

TEST_F(MailerWindow, HidingAndCtrlOneHideTheWindowAndShowingRedrawsTheLamps)
{
    D& w = Window();
    w.ShowStatusWindow(true);
    EXPECT_TRUE(w.IsWindowVisible());
    ui::KeyEvent ctrl1;
    ctrl1.key = '1';
    ctrl1.mods = ui::mod::Ctrl;
    EXPECT_TRUE(w.KeyDown(ctrl1));
    EXPECT_FALSE(w.IsWindowVisible());
    w.ShowStatusWindow(true);
    w.Click(D::kHide);
    EXPECT_FALSE(w.IsWindowVisible());
    EXPECT_EQ(m_calls, (std::vector<std::string>{"shown", "hidden", "shown", "hidden"}));
}

}  // namespace
