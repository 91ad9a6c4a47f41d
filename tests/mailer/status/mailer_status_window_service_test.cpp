// The mailer window as the service of the run: created for its owner, fed by the event manager's log, editing a
// queue line through the change-destination dialog, and gone with its owner.
#include "mailer/status/mailer_status_window.h"

#include <gtest/gtest.h>

#include "mailer/queue/outbound_queue_list.h"
#include "mailer/status/mailer_status_service.h"
#include "mailproc/events/event_flags.h"
#include "mailproc/events/event_log.h"
#include "platform/ui/list_box.h"
#include "platform/ui/ui_thread.h"
#include "tests/mailer/status/mailer_window_station.h"
#include "tests/support/dialog_script.h"

namespace {

namespace ui = platform::ui;
using D = mailer::CMailerStatusDlg;

class MailerStatusWindowService : public statusfix::MailerWindowStation
{
protected:
    void TearDown() override
    {
        mailer::MailerStatus().Destroy();
        mailer::SetMailerStatusService(nullptr);
        mailer::SetChangeDestinationRunner({});
        mailer::TheOutboundQueue().Assign({});
        mailproc::ClearEventLog();
        MailerWindowStation::TearDown();
    }
};

TEST_F(MailerStatusWindowService, TheWindowShowsTheEventLogAndEditsTheQueueOfTheRun)
{
    mailproc::ClearEventLog();
    mailproc::SetEventLogClock([] { return std::string("02:00:00"); });
    (void)mailproc::LogEventLine("Before the window");
    mailer::InstallMailerStatusWindow();
    mailer::MailerStatus().Create(nullptr);
    ui::Dialog* window = mailer::MailerStatus().Window();
    ASSERT_NE(window, nullptr);
    (void)mailproc::LogEventLine("Night poll done");
    while (ui::ProcessPendingCalls() > 0) {
    }
    EXPECT_EQ(testsupport::ListItems(*window, D::kEventLog),
              (std::vector<std::string>{"02:00:00: Before the window", "02:00:00: Night poll done"}));

    SetBosses({{"Boss Station", "2:5020/1", "+7-095-111", "2:5020/1.42", "secret", ""}});
    mailer::MailerStatus().RebuildQueue();
    std::string seen;
    mailer::SetChangeDestinationRunner([&](std::string& line) {
        seen = line;
        line = "\t2:5020/1\tBOSS\tBoss Station\t+7-095-999\tsecret\t2:5020/1.42";
        return true;
    });
    window->SelectItem(D::kQueueList, 0);
    window->SendNotify(D::kQueueList, ui::Notify::DoubleClicked);
    EXPECT_EQ(seen, "\t2:5020/1\tBOSS\tBoss Station\t+7-095-111\tsecret\t2:5020/1.42");
    EXPECT_EQ(mailer::TheOutboundQueue().Line(0), "\t2:5020/1\tBOSS\tBoss Station\t+7-095-999\tsecret\t2:5020/1.42");
    EXPECT_EQ(ui::ListBox(*window, D::kQueueList).Text(0),
              "\t2:5020/1\tBOSS\tBoss Station\t+7-095-999\t********\t2:5020/1.42");

    // The script runner switches events through the window.
    mailproc::ClearEventLog();
    EXPECT_TRUE(mailer::MailerStatus().TurnEvents(true));
    EXPECT_EQ(mailproc::EventManagerFlags().enabled.load(), 1);
    EXPECT_FALSE(window->IsEnabled(D::kEventsOn));
    EXPECT_TRUE(mailer::MailerStatus().TurnEvents(false));
    EXPECT_EQ(mailproc::EventManagerFlags().enabled.load(), 0);
    EXPECT_TRUE(window->IsEnabled(D::kEventsOn));
    const std::vector<std::string> lines = mailproc::EventLogLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "02:00:00: Enabling Events ...");
    EXPECT_EQ(lines[1], "02:00:00: ====================================");  // the status report follows
    EXPECT_EQ(lines.back(), "02:00:00: Disabling Events ...");

    mailer::MailerStatus().Destroy();
    EXPECT_EQ(mailer::MailerStatus().Window(), nullptr);
    EXPECT_FALSE(mailer::MailerStatus().TurnEvents(true));
    (void)mailproc::LogEventLine("After the window");  // no window to show it: nothing happens
    while (ui::ProcessPendingCalls() > 0) {
    }
    mailproc::SetEventLogClock({});
}

}  // namespace
