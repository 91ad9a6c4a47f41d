#include "platform/win/process.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "tests/support/temp_dir.h"

namespace {

namespace pw = platform::win;

TEST(SplitCommandLine, Cases)
{
    struct Case
    {
        const char* line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"zip -9 -j %f %p", {"zip", "-9", "-j", "%f", "%p"}},
        {"  arj\ta   x  ", {"arj", "a", "x"}},
        {"\"C:\\Program Files\\rar.exe\" x \"my file.rar\"", {"C:\\Program Files\\rar.exe", "x", "my file.rar"}},
        {"a\"b c\"d", {"ab cd"}},                                                        // quotes group inside a word
        {"x \"\" y", {"x", "", "y"}},                                                    // an empty quoted word stays
        {"echo $(rm -rf ~); ls | wc", {"echo", "$(rm", "-rf", "~);", "ls", "|", "wc"}},  // no shell meaning
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(pw::SplitCommandLine(c.line), c.words);
    }
}

TEST(ExpandCommandTemplate, ValuesStayInsideTheirWords)
{
    using Values = std::vector<pw::CommandValue>;
    const std::string file = "/in/my \"bundle\" it's $(x).zip";
    struct Case
    {
        const char* command;
        Values values;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"rar e -o- -w%p %f", {{"%p", "/tmp dir"}, {"%f", file}}, {"rar", "e", "-o-", "-w/tmp dir", file}},
        {"arc eo %f %p\\*.*", {{"%f", "a.arc"}, {"%p", "/in"}}, {"arc", "eo", "a.arc", "/in\\*.*"}},
        {"zip \"%f\" %p", {{"%f", "a b"}, {"%p", "%f"}}, {"zip", "a b", "%f"}},  // values are not searched again
        {"tool %x %%f 100%", {{"%f", "v"}}, {"tool", "%x", "%v", "100%"}},
        {"", {{"%f", "v"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(pw::ExpandCommandTemplate(c.command, c.values), c.words);
    }
    EXPECT_EQ(pw::CommandLineText({"unzip", "-o", "/in/a b.zip", ""}), "unzip -o \"/in/a b.zip\" \"\"");
}

TEST(FindProgram, PathLookupAndWindowsSuffixes)
{
    EXPECT_FALSE(pw::FindProgram("sh").empty());
    EXPECT_EQ(pw::FindProgram("SH.EXE"), pw::FindProgram("sh"));  // tried as given, then without the suffix
    EXPECT_TRUE(pw::FindProgram("no-such-program-here").empty());
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "checkin", "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(dir.Path() / "checkin", std::filesystem::perms::owner_all);
    testsupport::WriteFileText(dir / "notexec", "x");
    EXPECT_EQ(pw::FindProgram(dir / "CHECKIN.cmd"), dir / "checkin");
    EXPECT_TRUE(pw::FindProgram(dir / "notexec").empty());
}

TEST(RunProcess, ExitCodesAndFailures)
{
    testsupport::TempDir dir;
    struct Case
    {
        std::vector<std::string> argv;
        std::string cwd;
        pw::ProcessOutcome outcome;
        int code;
    };
    const Case cases[] = {
        {{"sh", "-c", "exit 0"}, "", pw::ProcessOutcome::Exited, 0},
        {{"sh", "-c", "exit 3"}, "", pw::ProcessOutcome::Exited, 3},
        {{"sh.exe", "-c", "exit 255"}, "", pw::ProcessOutcome::Exited, 255},
        {{"sh", "-c", "kill -TERM $$"}, "", pw::ProcessOutcome::Signalled, SIGTERM},
        {{"no-such-program-here"}, "", pw::ProcessOutcome::NotFound, 0},
        {{"sh", "-c", "exit 0"}, dir / "missing", pw::ProcessOutcome::StartFailed, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argv.back());
        const auto r =
            pw::RunProcess({.argv = c.argv, .working_directory = c.cwd, .output = pw::ProcessOutput::Discard});
        EXPECT_EQ(r.outcome, c.outcome);
        if (c.outcome == pw::ProcessOutcome::Exited) {
            EXPECT_EQ(r.exit_code, c.code);
        }
        if (c.outcome == pw::ProcessOutcome::Signalled) {
            EXPECT_EQ(r.signal_number, c.code);
        }
    }
}

TEST(RunProcess, ArgumentsReachTheProgramUntouched)
{
    testsupport::TempDir dir;
    const std::string value = "my file \"quoted\" 'single' $(touch PWNED) `touch PWNED2`; rm -rf x & | > y";
    // A configured command line split once, the stranger's value put in as one whole argument.
    std::vector<std::string> argv = pw::SplitCommandLine("printf %s|%s|");
    argv.push_back(value);
    argv.push_back("second word");
    const auto r = pw::RunProcess({.argv = argv,
                                   .working_directory = dir.Str(),
                                   .output = pw::ProcessOutput::AppendToFile,
                                   .output_file = dir / "out.txt"});
    ASSERT_EQ(r.outcome, pw::ProcessOutcome::Exited);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(testsupport::ReadFileText(dir / "out.txt"), value + "|second word|");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "PWNED"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "PWNED2"));

    // The working directory is the one given (found without regard to case), and the program sees no
    // descriptor of ours beyond the standard three.
    std::filesystem::create_directory(dir.Path() / "Work");
    const auto w = pw::RunProcess({.argv = {"sh", "-c", "pwd; ls /proc/self/fd | wc -l"},
                                   .working_directory = dir / "WORK",
                                   .output = pw::ProcessOutput::AppendToFile,
                                   .output_file = dir / "pwd.txt"});
    ASSERT_EQ(w.outcome, pw::ProcessOutcome::Exited);
    const std::string text = testsupport::ReadFileText(dir / "pwd.txt");
    EXPECT_EQ(text.substr(0, text.find('\n')), std::filesystem::canonical(dir.Path() / "Work").string());
    // 0, 1, 2 and the one ls opens to list the folder.
    EXPECT_EQ(std::stoi(text.substr(text.find('\n') + 1)), 4);
}

TEST(RunProcess, CapturedOutputIsHandedBack)
{
    const auto r =
        pw::RunProcess({.argv = {"sh", "-c", "echo out; echo err >&2; exit 4"}, .output = pw::ProcessOutput::Capture});
    ASSERT_EQ(r.outcome, pw::ProcessOutcome::Exited);
    EXPECT_EQ(r.exit_code, 4);
    EXPECT_EQ(r.output, "out\nerr\n");
    // Cut at the limit; the program still runs to its end.
    const auto big = pw::RunProcess({.argv = {"sh", "-c", "head -c 100000 /dev/zero | tr '\\0' x; exit 0"},
                                     .output = pw::ProcessOutput::Capture,
                                     .capture_limit = 1000});
    ASSERT_EQ(big.outcome, pw::ProcessOutcome::Exited);
    EXPECT_EQ(big.output, std::string(1000, 'x'));
}

TEST(RunProcess, TimeOutEndsTheProgramAndItsChildren)
{
    // Orphaned grandchildren come to this process, so it can tell how they ended.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    // A grandchild that would outlive us by far is a failure, not a hang.
    alarm(120);
    const auto r = pw::RunProcess({.argv = {"sh", "-c", "trap '' TERM; sleep 1000 & sleep 1000 & wait"},
                                   .timeout_ms = 1000,
                                   .output = pw::ProcessOutput::Discard});
    EXPECT_EQ(r.outcome, pw::ProcessOutcome::TimedOut);
    int ended = 0;
    int status = 0;
    pid_t pid;
    while ((pid = waitpid(-1, &status, 0)) > 0) {
        ++ended;
        EXPECT_TRUE(WIFSIGNALED(status)) << "pid " << pid;
    }
    alarm(0);
    EXPECT_EQ(ended, 2);  // both sleeps were ended, though their shell ignored SIGTERM
}

TEST(StartDetachedProcess, MissingProgramIsReported)
{
    EXPECT_FALSE(pw::StartDetachedProcess({"no-such-program-here"}, ""));
    EXPECT_FALSE(pw::StartDetachedProcess({}, ""));
}

}  // namespace
