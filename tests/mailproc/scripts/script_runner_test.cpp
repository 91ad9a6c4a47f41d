// The script runner against a recording host: how lines are read, what each command does, the waits with their
// abort by Shift and Escape, WAITUNTIL, STARTMAILER, CALL with the stack of running scripts, the stop request,
// EXITVESK, and the real shell and program start of SYSTEM and WINEXEC.
#include "mailproc/scripts/script_runner.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/settings/base_paths.h"
#include "mailproc/jobs/script_state.h"
#include "mailproc/jobs/station_job_threads.h"
#include "mailproc/scripts/script_runner_service.h"
#include "mailproc/scripts/script_station_host.h"
#include "mailproc/scripts/script_words.h"
#include "platform/ui/input.h"
#include "platform/ui/key_latch.h"
#include "tests/mailproc/inbound/station_fixture.h"
#include "tests/mailproc/scripts/script_fakes.h"

namespace {

using namespace mailproc;
using Calls = std::vector<std::string>;

class Scripts : public stationfix::StationTest
{
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        ScriptAbortRequest() = 0;
    }
    void TearDown() override
    {
        ScriptAbortRequest() = 0;
        StationTest::TearDown();
    }
    std::string Script(const std::string& name, const std::string& text)
    {
        const std::string path = (m_dir / name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // The host's calls of one line.
    Calls Run(const std::string& line, int* result = nullptr)
    {
        m_host.calls.clear();
        const int r = ExecuteScriptCommand(m_host, line);
        if (result)
            *result = r;
        return m_host.calls;
    }

    scriptsfix::RecordingHost m_host;
};

TEST_F(Scripts, LinesCommentsCaseAndTooFewWords)
{
    struct Case
    {
        std::string line;
        int want;
        Calls calls;
    };
    const Case cases[] = {
        {"", 1, {}},
        {"   \t ", 1, {}},
        {"; SHOW MAILER", 1, {}},
        {";comment", 1, {}},
        {"  //SHOW MAILER", 1, {}},
        {"show mailer", 1, {"show mailer"}},
        {"Hide nlcomp extra words", 1, {"hide nlcomp"}},
        {"SHOW", 0, {}},
        {"SHOW NOWHERE", 0, {}},
        {"HIDE MAILERQUEUE", 0, {}},
        {"show eventslog", 1, {"view events"}},
        {"MOVEWINDOW Tosser 10", 0, {}},
        {"EDITORSETTING HideSeenBy", 0, {}},
        {"EDITORSETTING HideSeenBy maybe", 0, {}},
        {"EDITORSETTING HideFooter On", 0, {}},
        {"FLASHWINDOW", 0, {}},
        {"APPENDTOSAVEFILE", 0, {}},
        {"NOSUCHCOMMAND", 0, {}},
        {"SHOW MAILER " + std::string(290, 'x'), 0, {}},  // over 299 characters: not cut, refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        int r = -1;
        EXPECT_EQ(Run(c.line, &r), c.calls);
        EXPECT_EQ(r, c.want);
    }
}

TEST_F(Scripts, EachCommandReachesItsCall)
{
    struct Case
    {
        const char* line;
        Calls calls;
    };
    const Case cases[] = {
        {"MOVEWINDOW search 100 -20", {"move search 100 -20"}},
        {"ShowButtonWindow", {"show floating"}},
        {"FLASHWINDOW 1500 Mail is here", {"notice 1100 [ Mail is here]"}},
        {"  Message   Two  blanks stay inside", {"message [Two  blanks stay inside]"}},
        {"PlayWave /home/me/Sounds/Ding Dong.wav", {"wave [/home/me/Sounds/Ding Dong.wav]"}},
        {"EditorSetting hidetaglines on", {"reader EDITORSETTING [HIDETAGLINES ON]"}},
        {"UPDATEDISPLAY", {"reader UPDATEDISPLAY"}},
        {"DisableUpdate", {"reader DISABLEUPDATE"}},
        {"TOOLTIPSOFF", {"reader TOOLTIPSOFF"}},
        {"Sort_RecieveDate_Dec", {"reader SORT_RECIEVEDATE_DEC"}},
        {"AppendToSaveFile /tmp/Saved Mail.txt", {"reader APPENDTOSAVEFILE [/tmp/Saved]"}},
        {"SelectArea fido.", {"reader SELECTAREA [fido.]"}},
        {"SearchLoadQuery q.qry", {"reader SEARCHLOADQUERY [q.qry]"}},
        {"OutboundView", {"reader OUTBOUNDVIEW"}},
        {"CHECKNODELISTS", {"check nodelists"}},
        {"CheckInbound", {"check inbound"}},
        {"Rescan", {"rescan"}},
        {"SearchStart", {"start search"}},
        {"Sleep 250", {"sleep 250"}},
        {"Beep", {"beep"}},
        {"SYSTEM  MkDir /tmp/New Folder", {"shell [MkDir /tmp/New Folder]"}},
        {"WinExec \"/opt/My Tools/viewer\" -x \"two words\" 'single'",
         {"program [/opt/My Tools/viewer] [-x] [two words] ['single']"}},
        {"SETPRENAME x", {}},
        {"MailLimitOn", {}},
        {"RestartEventSequencer", {"restart events"}},
        {"Events_On", {"events on"}},
        {"EVENTS_OFF", {"events off"}},
        {"ResetEmergency", {"reset emergency"}},
        {"FlushFiles", {"flush"}},
        {"ExitVesk", {"exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        int r = -1;
        EXPECT_EQ(Run(c.line, &r), c.calls);
        EXPECT_EQ(r, 1);
    }
}

TEST_F(Scripts, JobsAreWaitedForAndShiftEscapeAborts)
{
    m_host.tosser_busy = 2;
    int r = -1;
    EXPECT_EQ(Run("STARTTOSSER", &r), (Calls{"start tosser", "sleep 300", "sleep 300"}));
    EXPECT_EQ(r, 1);

    m_host.purger_busy = 5;
    m_host.on_sleep = [this] { m_host.escape = true; };  // Escape alone does not abort
    EXPECT_EQ(Run("STARTPURGER", &r).size(), 6u);
    EXPECT_EQ(r, 1);

    m_host.nlcomp_busy = 5;
    m_host.escape = false;
    m_host.escape_shift = true;
    EXPECT_EQ(Run("STARTNLCOMP", &r), (Calls{"start nlcomp", "sleep 300", "notice 500 [Script aborted ...]"}));
    EXPECT_EQ(r, kScriptAbortedByUser);
}

TEST_F(Scripts, StartMailerCallsThePositionsAndFailsWhenNoSessionStarts)
{
    m_host.mailer_busy = 3;
    int r = -1;
    EXPECT_EQ(Run("STARTMAILER 2,3", &r), (Calls{"call queue 1 2", "sleep 1000", "sleep 300", "sleep 300"}));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(Run("StartMailer", &r), (Calls{"call queue", "sleep 1000"}));  // an empty queue: no session
    EXPECT_EQ(r, 0);
    EXPECT_EQ(Run("STARTMAILER 2,,3", &r), Calls{});
    EXPECT_EQ(r, 0);
}

TEST_F(Scripts, WaitUntilAnHourOrAnExactSecond)
{
    // The clock moves on a minute, or a second for the exact form, with every wait.
    m_host.now.hour = 5;
    m_host.now.minute = 58;
    m_host.on_sleep = [this] {
        if (++m_host.now.minute == 60) {
            m_host.now.minute = 0;
            ++m_host.now.hour;
        }
    };
    EXPECT_EQ(Run("WAITUNTIL 6").size(), 2u);
    EXPECT_EQ(m_host.now.hour, 6);
    EXPECT_EQ(Run("WAITUNTIL 6").size(), 0u);  // inside the hour it ends at once

    m_host.now = {};
    m_host.now.hour = 23;
    m_host.now.minute = 59;
    m_host.now.second = 55;
    m_host.on_sleep = [this] { ++m_host.now.second; };
    EXPECT_EQ(Run("WaitUntil 23:59:59").size(), 4u);
    EXPECT_EQ(m_host.now.second, 59);

    // The stop request ends the wait and leaves itself for the next line; Shift and Escape abort.
    m_host.on_sleep = [] { ScriptAbortRequest() = 1; };
    int r = -1;
    (void)Run("WAITUNTIL 3:00", &r);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(ScriptAbortRequest().exchange(0), 1);
    m_host.on_sleep = [this] { m_host.escape = m_host.escape_shift = true; };
    EXPECT_EQ(Run("WAITUNTIL 3:00", &r).back(), "notice 500 [Script aborted]");
    EXPECT_EQ(r, kScriptAbortedByUser);
}

TEST_F(Scripts, RunScriptShowsEachLineAndStopsAtTheFirstFailure)
{
    const std::string path = Script("night.vks", "Beep\r\n; a comment\r\nShow\r\nBeep\r\n");
    EXPECT_EQ(RunScript(m_host, path), 0);
    EXPECT_EQ(m_host.calls, Calls{"beep"});
    EXPECT_TRUE(Shown("E_SCRIPTFAILED", 3, "Show"));
    ASSERT_EQ(m_host.status.size(), 3u);
    EXPECT_EQ(m_host.status[2], "Script: " + path + " ( 3), command: Show");
    // A missing or empty script gives no line and no message.
    const std::size_t boxes = BoxCount();
    EXPECT_EQ(RunScript(m_host, (m_dir / "none.vks")), 0);
    EXPECT_EQ(RunScript(m_host, Script("empty.vks", "")), 0);
    EXPECT_EQ(BoxCount(), boxes);
}

TEST_F(Scripts, CallRunsTheScriptAndAScriptOnTheStackIsRefused)
{
    const std::string inner = Script("inner.vks", "Beep\nCALL " + (m_dir / "outer.vks") + "\n");
    const std::string outer = Script("outer.vks", "CALL " + inner + "\nBeep\n");
    EXPECT_EQ(RunScript(m_host, outer), 0);
    EXPECT_EQ(m_host.calls, Calls{"beep"});
    EXPECT_TRUE(Shown("E_NORECURSIVE"));
    EXPECT_TRUE(Shown("E_SCRIPTFAILED", 2, "CALL " + outer));  // the inner line
    EXPECT_TRUE(Shown("E_SCRIPTFAILED", 1, "CALL " + inner));  // and the outer one
    EXPECT_EQ(CurrentScriptPath(), "");

    // Once it has ended, a script may be called again.
    m_host.calls.clear();
    const std::string twice =
        Script("twice.vks", "CALL " + Script("beep.vks", "Beep\n") + "\nCALL " + (m_dir / "beep.vks") + "\n");
    EXPECT_EQ(RunScript(m_host, twice), 1);
    EXPECT_EQ(m_host.calls, (Calls{"beep", "beep"}));
}

TEST_F(Scripts, TheStopRequestEndsTheInnermostScriptOnly)
{
    const std::string inner = Script("inner.vks", "Sleep 1\nBeep\n");
    const std::string outer = Script("outer.vks", "CALL " + inner + "\nRescan\n");
    m_host.on_sleep = [] { ScriptAbortRequest() = 1; };
    EXPECT_EQ(RunScript(m_host, outer), 1);
    EXPECT_EQ(m_host.calls, (Calls{"sleep 1", "rescan"}));
    EXPECT_EQ(m_host.status.back(), "Script ended");
    EXPECT_NE(std::find(m_host.status.begin(), m_host.status.end(), "Script aborted"), m_host.status.end());
    EXPECT_EQ(CurrentScriptPath(), "");
}

TEST_F(Scripts, ShiftEscapeEndsTheScriptWithABeepAndExitLetsTheRestRun)
{
    m_host.tosser_busy = 10;
    m_host.on_sleep = [this] { m_host.escape = m_host.escape_shift = true; };
    EXPECT_EQ(RunScript(m_host, Script("a.vks", "ExitVesk\nStartTosser\nRescan\n")), 1);
    EXPECT_EQ(m_host.calls, (Calls{"exit", "start tosser", "sleep 300", "notice 500 [Script aborted]", "beep"}));
    EXPECT_EQ(m_host.status.back(), "Script ended");
}

TEST_F(Scripts, SystemRunsTheLineThroughTheShellAsTyped)
{
    ScriptHost& host = StationScriptHost();
    EXPECT_EQ(ExecuteScriptCommand(host, "SYSTEM printf MiXeD%s \"$HOME\" > /dev/null; printf 'Keeps Case' > out.TXT"),
              1);
    std::ifstream in(m_dir / "out.TXT");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "Keeps Case");
}

TEST_F(Scripts, StartTosserWaitsForTheRealTossAndShiftEscapeComesFromOurWindows)
{
    mailproc::JobOptions options;
    options.sound = [](const std::string&) {};
    mailproc::StationJobThreads jobs(options);
    mailproc::SetJobThreadsService(&jobs);
    ScriptHost& host = StationScriptHost();
    EXPECT_EQ(ExecuteScriptCommand(host, "StartTosser"), 1);
    EXPECT_FALSE(jobs.TosserRunning());
    EXPECT_EQ(jobs.ExitCode(mailproc::Job::Tosser), 3);  // its thread ran to its end before the line ended
    mailproc::SetJobThreadsService(nullptr);

    bool shift = false;
    platform::ui::NoteKeyPress({platform::ui::key::Escape, platform::ui::mod::Shift});
    EXPECT_TRUE(host.EscapePressed(&shift));
    EXPECT_TRUE(shift);
    EXPECT_FALSE(host.EscapePressed(&shift));  // taken
}

TEST_F(Scripts, AutoexecRunsOnlyWhenTheInboundIsNotTheDataFolder)
{
    EXPECT_TRUE(AutoexecScriptAllowed());
    WriteProfile("Common", "InboundPath", m_dir.Str());
    core::LoadBasePaths(m_dir.Str());
    EXPECT_FALSE(AutoexecScriptAllowed());
}

TEST(ScriptWords, ClockAndQueuePositions)
{
    int h = 0, m = 0, s = 0;
    EXPECT_TRUE(ParseScriptClock("6", h, m, s));
    EXPECT_EQ(std::vector<int>({h, m, s}), std::vector<int>({6, -1, -1}));
    EXPECT_TRUE(ParseScriptClock("23:59:59", h, m, s));
    EXPECT_EQ(std::vector<int>({h, m, s}), std::vector<int>({23, 59, 59}));
    EXPECT_TRUE(ParseScriptClock("7:05", h, m, s));
    EXPECT_EQ(std::vector<int>({h, m, s}), std::vector<int>({7, 5, -1}));
    EXPECT_FALSE(ParseScriptClock("x", h, m, s));
    std::vector<int> p;
    EXPECT_TRUE(ParseQueuePositions("2,3", p));
    EXPECT_EQ(p, std::vector<int>({1, 2}));
    EXPECT_FALSE(ParseQueuePositions("0", p));
    EXPECT_FALSE(ParseQueuePositions("1,2,3,4,5,6,7,8,9,10,11", p));
    EXPECT_TRUE(ParseQueuePositions("1,2,3,4,5,6,7,8,9,10", p));
}

}  // namespace
