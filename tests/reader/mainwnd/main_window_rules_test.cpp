// Rules of the main window that are plain values: the command-line switches, the status commands and the
// queue that merges them, the mail counter, the Scroll Lock schedule and the layout by `Scale`.
#include <gtest/gtest.h>

#include <thread>

#include "platform/ui/application.h"
#include "platform/ui/ui_thread.h"
#include "reader/mainwnd/command_line.h"
#include "reader/mainwnd/reader_layout.h"
#include "reader/mainwnd/status_commands.h"
#include "reader/mainwnd/timer_rules.h"

namespace {

using reader::StatusCommandKind;

class RecordingWindows : public reader::StatusWindows
{
public:
    std::vector<std::string> calls;
    void RefreshPurge() override { calls.push_back("refresh purge"); }
    void RefreshMailer() override { calls.push_back("refresh mailer"); }
    void RefreshTosser() override { calls.push_back("refresh tosser"); }
    void TosserProgress(std::int64_t position, std::optional<std::int64_t> maximum) override
    {
        calls.push_back("progress " + std::to_string(position) + (maximum ? ' ' + std::to_string(*maximum) : ""));
    }
    void MailerLine(const std::string& text) override { calls.push_back("mailer " + text); }
    void TosserLine(const std::string& text) override { calls.push_back("tosser " + text); }
    void PurgeLine(const std::string& text) override { calls.push_back("purge " + text); }
    void NodelistLine(const std::string& text) override { calls.push_back("nodelist " + text); }
};

}  // namespace

TEST(MainWindowSwitches, CommandLineWords)
{
    struct Case
    {
        std::vector<std::string> args;
        bool no_splash;
        int level;
        bool recycle;
        const char* script;
    };
    const Case cases[] = {
        {{}, false, 0, false, ""},
        {{"-dl1", "-dl3"}, false, 3, false, ""},
        {{"-dl3", "-dl1"}, false, 3, false, ""},
        {{"-dl2"}, false, 2, false, ""},
        {{"nosplash", "-recycle"}, true, 0, true, ""},
        {{"-s", "daily.vks"}, false, 0, false, "daily.vks"},
        {{"-snightly.vks"}, false, 0, false, "nightly.vks"},
        // A data directory is no switch, whatever it holds.
        {{"-d", "/srv/fido-sys/nosplash-recycle-dl3"}, false, 0, false, ""},
        {{"/d", "-s"}, false, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.back());
        const reader::MainWindowSwitches s = reader::ParseMainWindowSwitches(c.args);
        EXPECT_EQ(s.no_splash, c.no_splash);
        EXPECT_EQ(s.diagnostic_level, c.level);
        EXPECT_EQ(s.recycle, c.recycle);
        EXPECT_EQ(s.script, c.script);
    }
}

TEST(StatusCommands, Parsing)
{
    struct Case
    {
        const char* text;
        StatusCommandKind kind;
        const char* argument;
        int numbers;
        std::int64_t position;
        std::int64_t maximum;
    };
    const Case cases[] = {
        {"UPDATE_PURGE", StatusCommandKind::UpdatePurge, "", 0, 0, 0},
        {"UPDATE_PURGE ", StatusCommandKind::None, "", 0, 0, 0},  // the whole text must match
        {"UPDATE_MAILER", StatusCommandKind::UpdateMailer, "", 0, 0, 0},
        {"UPDATE_TOSSER", StatusCommandKind::UpdateTosser, "", 0, 0, 0},
        {"TOSSER_PROZ 5 40", StatusCommandKind::TosserProgress, "", 2, 5, 40},
        {"TOSSER_PROZ 7", StatusCommandKind::TosserProgress, "", 1, 7, 0},
        {"TOSSER_PROZ 3000000000 6000000000", StatusCommandKind::TosserProgress, "", 2, 3000000000, 6000000000},
        {"TOSSER_PROZ", StatusCommandKind::TosserProgress, "", 0, 0, 0},
        {"MAILER_ADD_LISTBOX Calling 2:5020/1", StatusCommandKind::MailerLine, "Calling 2:5020/1", 0, 0, 0},
        {"TOSSER_ADD_LISTBOX Tossing a.pkt", StatusCommandKind::TosserLine, "Tossing a.pkt", 0, 0, 0},
        {"PAL Purged NETMAIL", StatusCommandKind::PurgeLine, "Purged NETMAIL", 0, 0, 0},
        {"PALETTE of it", StatusCommandKind::PurgeLine, "of it", 0, 0, 0},  // three characters decide
        {"NL_ADD_LISTBOX Compiling", StatusCommandKind::NodelistLine, "Compiling", 0, 0, 0},
        {"SOMETHING ELSE", StatusCommandKind::None, "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const reader::StatusCommand s = reader::ParseStatusCommand(c.text);
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.argument, c.argument);
        EXPECT_EQ(s.numbers, c.numbers);
        if (c.numbers > 0) {
            EXPECT_EQ(s.position, c.position);
        }
        if (c.numbers > 1) {
            EXPECT_EQ(s.maximum, c.maximum);
        }
    }
}

TEST(StatusCommands, OnTheWindowThreadTheyRunAtOnce)
{
    platform::ui::InitializeUi(platform::ui::BackendKind::Headless);
    RecordingWindows windows;
    reader::StatusCommandQueue queue(windows);
    EXPECT_EQ(queue.Post("TOSSER_PROZ 5 40"), 1);
    EXPECT_EQ(queue.Post("TOSSER_PROZ 6"), 1);
    EXPECT_EQ(queue.Post("TOSSER_PROZ 5 0"), 1);  // two numbers read: the range 1 to 0 is set too
    EXPECT_EQ(queue.Post("NL_ADD_LISTBOX one"), 1);
    EXPECT_EQ(queue.Post("nothing"), 0);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"progress 5 40", "progress 6", "progress 5 0", "nodelist one"}));
    queue.Close();
    queue.Post("UPDATE_TOSSER");
    EXPECT_EQ(windows.calls.size(), 4u);
}

TEST(StatusCommands, AFloodFromAWorkerIsMergedIntoOneCall)
{
    platform::ui::InitializeUi(platform::ui::BackendKind::Headless);
    platform::ui::SetUiThread();
    while (platform::ui::ProcessPendingCalls() > 0) {
        // what an earlier test of the program left queued is not this queue's
    }
    RecordingWindows windows;
    reader::StatusCommandQueue queue(windows);
    std::thread worker([&] {
        for (int i = 0; i < 1000; ++i) {
            queue.Post("TOSSER_ADD_LISTBOX mail " + std::to_string(i));
            queue.Post("UPDATE_TOSSER");
            queue.Post("TOSSER_PROZ " + std::to_string(i) + " 1000");
        }
        queue.Post("MAILER_ADD_LISTBOX done");
    });
    worker.join();  // the worker never waited for the window
    EXPECT_TRUE(windows.calls.empty());
    EXPECT_EQ(platform::ui::ProcessPendingCalls(), 1u);
    ASSERT_EQ(windows.calls.size(), 1003u);
    EXPECT_EQ(windows.calls[0], "tosser mail 0");
    EXPECT_EQ(windows.calls[999], "tosser mail 999");
    EXPECT_EQ(windows.calls[1000], "mailer done");
    EXPECT_EQ(windows.calls[1001], "progress 999 1000");  // the last value
    EXPECT_EQ(windows.calls[1002], "refresh tosser");     // once for the whole batch
    EXPECT_EQ(platform::ui::ProcessPendingCalls(), 0u);
}

TEST(TimerRules, MailCounter)
{
    struct Case
    {
        int lines, selected, unread;
        bool bbs;
        const char* want;
    };
    const Case cases[] = {
        {10, 3, 0, false, "3/10"}, {10, 3, 4, false, "3/10(4)"},
        {0, 0, 5, false, "(5)"},  // an empty list in an area with unread mails
        {0, 0, 0, false, ""},      {10, 3, -2, false, "3/10"},
        {7, 2, 3, true, "7"},  // the BBS area: the count alone
        {0, 0, 3, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reader::FormatMailCounter(c.lines, c.selected, c.unread, c.bbs), c.want);
}

TEST(TimerRules, ScrollLockIsSteadyAndHeldOffWithoutTheSetting)
{
    reader::ScrollLockSchedule schedule;
    int asked = 0;
    std::vector<int> states;
    for (int tick = 0; tick < 44; ++tick) {
        bool on = false;
        if (schedule.Tick(
                true,
                [&] {
                    ++asked;
                    return true;
                },
                on))
            states.push_back(on ? 1 : 0);
    }
    EXPECT_EQ(asked, 2);            // every 20th tick
    EXPECT_EQ(states.size(), 22u);  // the light is set on every second tick
    EXPECT_EQ(states.front(), 0);
    EXPECT_EQ(states.back(), 1);
    reader::ScrollLockSchedule off;
    for (int tick = 0; tick < 40; ++tick) {
        bool on = true;
        if (off.Tick(
                false, [] { return true; }, on)) {
            EXPECT_FALSE(on);  // with the setting off the light is held off
        }
    }
}

TEST(Layout, SplitByScale)
{
    reader::LayoutMetrics m;
    m.client = {800, 600};
    m.scale = 40;
    auto r = reader::ReaderLayout(m);
    const int d = 600 * 30 / 100;
    EXPECT_EQ(r[1665], (platform::ui::Rect{39 + 16, 27, 798, 27 + d - 1}));
    EXPECT_EQ(r[1082].left, 39);
    EXPECT_EQ(r[1004].top, d + 28);
    EXPECT_EQ(r[1005].top, d + 28 + 17);
    EXPECT_EQ(r[1010].top, d + 28 + 34);
    EXPECT_EQ(r[1162].top, r[1010].bottom + 2);
    EXPECT_EQ(r[1162].bottom, 600);
    EXPECT_EQ(r[1011].right, 798);  // the date column at the right edge
    EXPECT_EQ(r[1006].right, r[1011].left - 1);

    m.scale = 100;  // the subject list to the bottom; header band and text below the visible area
    r = reader::ReaderLayout(m);
    EXPECT_EQ(r[1665].bottom, 600);
    EXPECT_GE(r[1004].top, 600);
    m.scale = 10;  // no subject list; the header band at 28
    r = reader::ReaderLayout(m);
    EXPECT_EQ(r[1665].Height(), 0);
    EXPECT_EQ(r[1004].top, 28);

    m.scale = 40;
    m.toolbar_shown = false;  // everything moves left to x = 2; the right-anchored controls grow
    const auto shown = reader::ReaderLayout({m.client, 40, true});
    r = reader::ReaderLayout(m);
    EXPECT_EQ(r[1082].left, 2);
    EXPECT_EQ(r[1665].right, shown.at(1665).right);
    EXPECT_EQ(r[1665].Width(), shown.at(1665).Width() + 37);
    EXPECT_EQ(r[1007].Width(), shown.at(1007).Width());
    EXPECT_EQ(r[1011], shown.at(1011));

    const auto tools = reader::ToolbarPlaces();
    EXPECT_EQ(tools.at(1661), (platform::ui::Rect{2, 0, 39, 26}));
    EXPECT_EQ(tools.at(57676), (platform::ui::Rect{143, 0, 169, 26}));
    EXPECT_EQ(tools.at(1562).top, 27);
    EXPECT_EQ(tools.at(1568).top, 351);
    EXPECT_EQ(tools.at(1175).top, 378);
}
