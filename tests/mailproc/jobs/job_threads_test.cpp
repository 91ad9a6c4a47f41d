// The job threads on a fake clock: one run per start, the job mutex between the purger, the tosser and the
// mailer, the purge of one area, the exit codes, and the mailer's calls with their tries, waits and passes.
#include "mailproc/jobs/station_job_threads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/address/node_lookup_service.h"
#include "core/config/program_lists.h"
#include "core/msgbase/area_database.h"
#include "mailer/session/isdn_detection.h"
#include "mailer/status/session_status.h"
#include "mailproc/tosser/tosser_services.h"
#include "platform/win/sync.h"
#include "tests/mailproc/inbound/station_fixture.h"
#include "tests/mailproc/jobs/job_fakes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using mailproc::Job;

class Jobs : public stationfix::StationTest
{
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        if (HasFatalFailure())
            return;
        mailproc::JobOptions options;
        options.sleep = [this](int ms) {
            m_events.Add("sleep " + std::to_string(ms));
            if (on_sleep)
                on_sleep(++m_sleeps);
        };
        options.sound = [this](const std::string& event) { m_events.Add(event); };
        m_jobs = std::make_unique<mailproc::StationJobThreads>(options);
        m_jobs->BindJobMutex(&m_mutex);
        m_jobs->BindHost(m_host);
        // The tosser's lines, which its thread writes while the test reads them.
        mailproc::TosserServices s;
        s.window_line = [this](const std::string& line) { m_events.Add("tosser: " + line); };
        s.log_line = [](const std::string&) {};
        s.status = [](const std::string&) {};
        s.sound = [](const std::string&) {};
        s.message = [](std::string_view, std::span<const core::CatalogArg>) { return 1; };
        mailproc::SetTosserServices(s);
        mailer::SetOutboundQueueService(&m_queue);
        mailer::SetCallSystemService(&m_calls);
        mailproc::SetNodelistCompilerService(&m_compiler);
        mailproc::SetScriptEngineService(&m_scripts);
        mailproc::SetJobThreadsService(m_jobs.get());
        mailer::MailerAbortState() = 0;
        mailer::SkipCallRequest() = 0;
        WriteProfile("Timeouts", "WaitTime", "1");
        WriteProfile("Timeouts", "TryCounter", "1");
        WriteProfile("Timeouts", "LoopCounter", "1");
        WriteProfile("Common", "TosserStart", "0");
    }
    void TearDown() override
    {
        if (m_jobs)
            m_jobs->WaitForJobs();
        mailproc::SetJobThreadsService(nullptr);
        m_jobs.reset();
        mailer::SetOutboundQueueService(nullptr);
        mailer::SetCallSystemService(nullptr);
        mailproc::SetNodelistCompilerService(nullptr);
        mailproc::SetScriptEngineService(nullptr);
        mailer::MailerAbortState() = 0;
        mailer::SkipCallRequest() = 0;
        StationTest::TearDown();
    }

    // A queue line of an address with its phone number.
    static std::string QueueLine(const std::string& address, const std::string& phone)
    {
        return stationfix::TabLine({"", address, "BOSS", "System", phone, "pw", "2:5020/1.42"});
    }
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> calls;
        for (const std::string& e : m_events.All())
            if (e.rfind("call ", 0) == 0)
                calls.push_back(e.substr(5));
        return calls;
    }
    int Sleeps(int ms) const { return m_events.Count("sleep " + std::to_string(ms)); }
    void RunMailer()
    {
        m_jobs->StartMailer();
        m_jobs->WaitForJobs();
    }

    jobsfix::Events m_events;
    std::shared_ptr<jobsfix::FakeHost> m_host = std::make_shared<jobsfix::FakeHost>(m_events);
    jobsfix::FakeQueue m_queue{m_events};
    jobsfix::FakeCalls m_calls{m_events};
    jobsfix::FakeCompiler m_compiler{m_events};
    jobsfix::FakeScripts m_scripts{m_events};
    platform::win::JobMutex m_mutex;
    std::unique_ptr<mailproc::StationJobThreads> m_jobs;
    std::function<void(int count)> on_sleep;  // called with the number of the sleep
    int m_sleeps = 0;
};

// Each start while the job runs starts nothing; the run ends with its sounds, its exit code and its claim let go.
TEST_F(Jobs, ASecondStartWhileAJobRunsStartsNothing)
{
    m_queue.Set({QueueLine("2:5020/1", "111")});
    jobsfix::Gate compile_gate, script_gate;
    m_compiler.gate = &compile_gate;
    m_scripts.gate = &script_gate;
    struct Case
    {
        Job job;
        const char* start_sound;
        const char* end_sound;
        int exit_code;
        std::function<void()> start;
        std::function<void()> release;  // lets the first run go on
    };
    const Case cases[] = {
        {Job::Tosser, "TOSSER_START", "TOSSER_END", 3, [&] { m_jobs->StartTosser(); }, [&] { m_mutex.Unlock(); }},
        {Job::Purger, "PURGER_START", "PURGER_END", 10, [&] { m_jobs->StartPurger(); }, [&] { m_mutex.Unlock(); }},
        {Job::Mailer, "MAILER_START", "MAILER_END", 1, [&] { m_jobs->StartMailer(); }, [&] { m_mutex.Unlock(); }},
        {Job::NodelistCompiler, "NLCOMP_START", "NLCOMP_END", 9, [&] { (void)m_jobs->StartNodelistCompiler(); },
         [&] { compile_gate.Open(); }},
        {Job::Script, "SCRIPT_START", "SCRIPT_END", 11, [&] { (void)m_jobs->StartScript("/a/b.vks"); },
         [&] { script_gate.Open(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start_sound);
        const bool mutex_job = c.job == Job::Tosser || c.job == Job::Purger || c.job == Job::Mailer;
        if (mutex_job) {
            ASSERT_TRUE(m_mutex.Lock());  // the first run waits for it
        }
        c.start();
        EXPECT_TRUE(m_jobs->ClaimJob(c.job) == false);
        c.start();
        c.start();
        c.release();
        m_jobs->WaitForJobs();
        EXPECT_EQ(m_events.Count(c.start_sound), 1);
        EXPECT_EQ(m_events.Count(c.end_sound), 1);
        EXPECT_EQ(m_jobs->ExitCode(c.job), c.exit_code);
        // Ended: the next start runs again.
        EXPECT_TRUE(m_jobs->ClaimJob(c.job));
        m_jobs->ReleaseJob(c.job);
        c.start();
        m_jobs->WaitForJobs();
        EXPECT_EQ(m_events.Count(c.start_sound), 2);
    }
    EXPECT_EQ(m_events.Count("compile"), 2);
    EXPECT_EQ(m_events.Count("compile at idle priority"), 2);
    EXPECT_EQ(m_events.Count("script /a/b.vks"), 2);
    EXPECT_EQ(m_events.Count("script window off"), 2);
    EXPECT_TRUE(m_mutex.Lock(0));  // every job let the mutex go
    m_mutex.Unlock();
    // Work that claims the mailer on its own thread (an event's call) shows its busy sign through the host.
    const int on = m_events.Count("busy 3 on"), off = m_events.Count("busy 3 off");
    m_jobs->ShowJobBusy(Job::Mailer, true);
    m_jobs->ShowJobBusy(Job::Mailer, false);
    EXPECT_EQ(m_events.Count("busy 3 on"), on + 1);
    EXPECT_EQ(m_events.Count("busy 3 off"), off + 1);
}

TEST_F(Jobs, ATosserStartedDuringAPurgeWaitsForIt)
{
    jobsfix::Gate purge_gate;
    m_host->purge_gate = &purge_gate;
    m_jobs->StartPurger();
    int count = 0;
    ASSERT_EQ(core::DbGetAreaCount(count), core::AREADB_OK);
    m_events.WaitFor("purge 0.." + std::to_string(count) + " begins");
    m_jobs->StartTosser();
    m_events.WaitFor("tosser: Syncronizing Threads ...");
    purge_gate.Open();
    m_jobs->WaitForJobs();
    const int purge_end = m_events.Index("purge ends");
    const int toss_start = m_events.Index("TOSSER_START");
    ASSERT_GE(purge_end, 0);
    ASSERT_GE(toss_start, 0);
    EXPECT_LT(purge_end, toss_start);
    EXPECT_LT(m_events.Index("tosser: Syncronizing Threads ..."), purge_end);
    EXPECT_LT(m_events.Index("PURGER_START"), toss_start);
    // The purge paused before it started, the tosser reloaded the shown area at its end.
    EXPECT_LT(m_events.Index("sleep 200"), m_events.Index("PURGER_START"));
    EXPECT_GT(m_events.Index("reload"), m_events.Index("TOSSER_END"));
    EXPECT_TRUE(Exists("areaswwd.bck/areasp.wwd"));
    EXPECT_TRUE(Exists("areaswwd.bck/areast.wwd"));
}

TEST_F(Jobs, APurgeOfAnAreaPastTheLastPurgesNothing)
{
    m_jobs->StartAreaPurge(99);
    m_jobs->WaitForJobs();
    EXPECT_EQ(m_events.Count("PURGER_START"), 1);
    EXPECT_EQ(m_events.Count("PURGER_END"), 1);
    EXPECT_EQ(m_events.Index("purge 99..100 begins"), -1);
    EXPECT_EQ(m_jobs->ExitCode(Job::Purger), 10);
    EXPECT_TRUE(m_mutex.Lock(0));
    m_mutex.Unlock();
    const std::string log = testsupport::ReadFileText(m_dir / "veskpurg.log");
    EXPECT_NE(log.find("Starting Purge"), std::string::npos);
    EXPECT_EQ(log.find("Update Mail-Read Info"), std::string::npos);
    EXPECT_NE(log.find("Ended"), std::string::npos);
    // One area that exists is purged alone.
    m_jobs->StartAreaPurge(1);
    m_jobs->WaitForJobs();
    EXPECT_EQ(m_events.Count("purge 1..2 begins"), 1);
}

TEST_F(Jobs, TheMailerCallsEveryLineWhenNoneIsSelectedAndMarksTheServedOnes)
{
    m_queue.Set({QueueLine("2:5020/1", "111"), QueueLine("2:5020/1.5", "222"), QueueLine("2:5030/2", "333")});
    m_calls.Answer("111", {mailer::kCallComplete, {"2:5020/1.0", "2:5020/1.5"}});
    m_calls.Answer("333", {mailer::kCallComplete, {"2:5030/2.0"}});
    RunMailer();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"111", "333"}));
    const std::vector<std::string> e = m_events.All();
    const std::vector<std::string> want_states = {"state 0 >>", "state 0 OK", "state 1 OK", "state 2 >>", "state 2 OK"};
    std::vector<std::string> states;
    for (const std::string& s : e)
        if (s.rfind("state ", 0) == 0)
            states.push_back(s);
    EXPECT_EQ(states, want_states);
    // One second after each success, in steps of 500 ms.
    EXPECT_EQ(Sleeps(500), 4);
    // The run's frame: session mode, the mutex, the sounds, the post-processing, no tosser.
    EXPECT_LT(m_events.Index("session on"), m_events.Index("MAILER_START"));
    EXPECT_LT(m_events.Index("MAILER_END"), m_events.Index("session off"));
    EXPECT_GT(m_events.Index("queue cleared"), m_events.Index("call 333"));
    EXPECT_EQ(m_events.Count("TOSSER_START"), 0);
    EXPECT_TRUE(MailerSaid("Ending Mailer"));
    EXPECT_EQ(m_jobs->ExitCode(Job::Mailer), 1);
    EXPECT_FALSE(m_jobs->MailerBusy());
    const auto requests = m_calls.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].password, "pw");
    EXPECT_EQ(requests[0].own_address, "2:5020/1.42");
    EXPECT_EQ(requests[0].outbound_directory, Outbound() + "/2_5020_1");
}

TEST_F(Jobs, OnlyTheSelectedLinesAreCalledWithTriesAndPasses)
{
    WriteProfile("Timeouts", "TryCounter", "2");
    WriteProfile("Timeouts", "LoopCounter", "2");
    m_queue.Set({QueueLine("2:5020/1", "111"), QueueLine("2:5030/2", "222"), QueueLine("2:5040/3", "333")}, {0, 2});
    RunMailer();
    // Two tries in each of two passes, line after line; each failure counts on the line and waits.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"111", "111", "333", "333", "111", "111", "333", "333"}));
    EXPECT_EQ(m_events.Count("state 0 4"), 1);
    EXPECT_EQ(m_events.Count("state 2 4"), 1);
    EXPECT_EQ(m_events.Index("state 1 >>"), -1);
    EXPECT_TRUE(MailerSaid("Waiting 1 sec."));
    EXPECT_EQ(Sleeps(500), 8 * 2);
}

TEST_F(Jobs, ABusyLineDuringAnInstallationEndsTheRun)
{
    m_queue.Set({QueueLine("2:5020/1", "111"), QueueLine("2:5030/2", "222")});
    m_calls.Answer("111", {mailer::kCallLineBusy, {}});
    testsupport::WriteFileText(m_dir / "install.run", "");
    RunMailer();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"111"}));
    EXPECT_EQ(Sleeps(500), 0);
    EXPECT_EQ(m_events.Count("MAILER_END"), 1);
    // Without the installation a busy line is a failure like any other.
    fs::remove(m_dir / "install.run");
    WriteProfile("Timeouts", "TryCounter", "1");
    WriteProfile("Timeouts", "LoopCounter", "1");
    RunMailer();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"111", "111", "222"}));
}

// Skip Call sets the skip request with the stop request: a wait ends and the next line is called. A stop
// request alone ends the whole run.
TEST_F(Jobs, SkipGoesOnWithTheNextLineStopEndsTheRun)
{
    WriteProfile("Timeouts", "TryCounter", "3");
    WriteProfile("Timeouts", "LoopCounter", "1");
    WriteProfile("Timeouts", "WaitTime", "10");
    struct Case
    {
        const char* what;
        int result;  // of the first line's call
        bool skip;   // the requests set at the first sleep
        std::vector<std::string> calls;
        const char* said;  // nullptr: nothing
    };
    const Case cases[] = {
        {"skip after a failure", mailer::kCallNoConnection, true, {"111", "222", "222", "222"}, "Number skipped"},
        {"stop after a failure", mailer::kCallNoConnection, false, {"111"}, nullptr},
        {"skip after a success", mailer::kCallComplete, true, {"111", "222", "222", "222"}, "Waiting skipped"},
        {"stop after a success", mailer::kCallComplete, false, {"111"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_events.Clear();
        m_calls.Clear();
        m_calls.Answer("111", {c.result, {}});
        m_queue.Set({QueueLine("2:5020/1", "111"), QueueLine("2:5030/2", "222")});
        on_sleep = [&c](int count) {
            if (count != 1)
                return;
            mailer::MailerAbortState() = mailer::kAbortRequested;
            mailer::SkipCallRequest() = c.skip ? 1 : 0;
        };
        m_sleeps = 0;
        RunMailer();
        EXPECT_EQ(Calls(), c.calls);
        if (c.said) {
            EXPECT_TRUE(MailerSaid(c.said));
        }
        EXPECT_EQ(m_events.Count("MAILER_END"), 1);
        EXPECT_EQ(mailer::SkipCallRequest(), 0);
        if (c.skip) {
            EXPECT_EQ(mailer::MailerAbortState(), 0);
        }
        mailer::MailerAbortState() = 0;
    }
}

TEST_F(Jobs, TheMailerStartsTheTosserUnlessTosserStartIsOff)
{
    m_queue.Set({QueueLine("2:5020/1", "111")});
    RunMailer();
    EXPECT_EQ(m_events.Count("TOSSER_START"), 0);
    WriteProfile("Common", "TosserStart", "1");
    RunMailer();
    EXPECT_EQ(m_events.Count("TOSSER_START"), 1);
    EXPECT_LT(m_events.Index("MAILER_END"), m_events.Index("TOSSER_START"));
    // An empty queue starts no mailer at all.
    m_queue.Set({});
    RunMailer();
    EXPECT_EQ(m_events.Count("MAILER_START"), 2);
}

TEST_F(Jobs, TheMailerPostProcessesAndOffersTheCompileOfANewNodediff)
{
    core::CConfigList nodelists;
    nodelists.AddTail("Zone 2\tNODELIST\tNODEDIFF\t2\t0");
    ASSERT_EQ(nodelists.SaveList("nodelist.cfg", 0), 1);
    testsupport::WriteFileText(InboundFile("NODEDIFF.A24"), "a diff");
    testsupport::WriteFileText(InboundFile("empty.bin"), "");
    m_queue.Set({QueueLine("2:5020/1", "111")});
    RunMailer();
    EXPECT_FALSE(fs::exists(InboundFile("empty.bin")));
    // The question answers Yes by itself when nobody does: the compile runs on its own thread.
    EXPECT_EQ(m_events.Count("compile"), 1);
    EXPECT_EQ(m_jobs->ExitCode(Job::NodelistCompiler), 9);
    EXPECT_LT(m_events.Index("NLCOMP_START"), m_events.Index("compile"));
}

class FakeNodelist final : public core::NodeLookupService
{
public:
    int FindNodeByAddress(int zone, int net, int node, int point, core::NodeInfo& out) override
    {
        out = {};
        if (zone != 2 || net != 5030 || node != 2 || point != 0)
            return 0;
        out.rest = "33600,CM,X75,V34";
        return 1;
    }
    int FindNodesByName(std::string_view, int& count, std::vector<core::NodeInfo>&) override { return count = 0; }
    int FindNodesBySubstring(std::string_view, int& count, std::vector<core::NodeInfo>&) override { return count = 0; }
    int FindNodesByWords(std::string_view, int& count, std::vector<core::NodeInfo>&) override { return count = 0; }
};

TEST_F(Jobs, TheNumberIsTranslatedAnIsdnSystemIsMarkedAndTheBossSettingsPassed)
{
    FakeNodelist nodelist;
    core::SetNodeLookupService(&nodelist);
    core::CConfigList isdn;
    isdn.INT2 = 1;
    isdn.AddTail("x75");
    ASSERT_EQ(isdn.SaveList(mailer::kIsdnListFile, 0), 1);
    core::PhoneTranslationList().RemoveAll();
    core::PhoneTranslationList().AddTail("7-495-\t8-");
    SetBosses({{"Boss", "2:5020/1", "", "", "2:5020/1.42", "", "",  "", "", "", "", "", "", "", "", "",
                "",     "",         "", "", "1",           "", "0", "1"}});
    m_queue.Set({QueueLine("2:5020/1", "7-495-1234567"), QueueLine("2:5030/2", "7-812-7654321")});
    m_calls.Answer("8-1234567", {mailer::kCallComplete, {}});
    RunMailer();
    core::SetNodeLookupService(nullptr);
    core::PhoneTranslationList().RemoveAll();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"8-1234567", "$7-812-7654321"}));
    EXPECT_TRUE(MailerSaid("TelNr. translated to:8-1234567"));
    EXPECT_TRUE(MailerSaid("ISDN Line identified"));
    const auto requests = m_calls.Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_TRUE(requests[0].no_empty_packet);
    EXPECT_FALSE(requests[0].no_hydra);
    EXPECT_TRUE(requests[0].no_zedzap);
    EXPECT_FALSE(requests[1].no_empty_packet);
}

}  // namespace
