#include "core/process/external_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/lang/ui_language.h"
#include "core/logs/job_log.h"
#include "core/logs/status_channel.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/testing.h"
#include "tests/support/temp_dir.h"

namespace {

class RecordingReceiver : public core::StatusReceiver
{
public:
    int OnStatusCommand(const std::string& text) override
    {
        std::lock_guard guard(m_lock);
        commands.push_back(text);
        return 0;
    }
    std::mutex m_lock;
    std::vector<std::string> commands;
};

// A station in a folder of its own, with a catalog for the three messages and a folder of test programs.
class RunExternalProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::WriteFileText(m_dir / "vesk.ini", "");
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        core::ResetLogSession();
        testsupport::WriteFileText(m_dir / "VeskMsg.def", "SECTION USA\n"
                                                          "E_EXENFOUND \"Program not found: %s\"\n"
                                                          "E_CANOTEXEC \"The program cannot be started\"\n"
                                                          "E_PRTIMOUT \"The program took too long: %s\"\n");
        std::filesystem::create_directory(m_dir.Path() / "bin");
        platform::ui::testing::Reset();
        core::SetStatusReceiver(&m_receiver);
    }
    void TearDown() override
    {
        core::SetStatusReceiver(nullptr);
        platform::ui::testing::Reset();
    }
    // A shell script in the test's program folder.
    std::string Script(const std::string& name, const std::string& body)
    {
        const std::string path = m_dir / ("bin/" + name);
        testsupport::WriteFileText(path, "#!/bin/sh\n" + body);
        chmod(path.c_str(), 0755);
        return path;
    }
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : platform::ui::testing::BoxLog())
            texts.push_back(box.text);
        return texts;
    }

    testsupport::TempDir m_dir;
    RecordingReceiver m_receiver;
};

TEST_F(RunExternalProgramTest, ExitCodesAreJudged)
{
    const std::string script = Script("quits", "exit $1\n");
    struct Case
    {
        const char* arg;
        int result;
        std::uint32_t code;
        const char* line;
    };
    const Case cases[] = {
        {"0", 1, 0, nullptr},
        {"3", 0, 3, "TOSSER_ADD_LISTBOX Program returned !Error!: 3"},
        {"255", 0, 255, "TOSSER_ADD_LISTBOX Program returned !Error!: 255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arg);
        m_receiver.commands.clear();
        std::uint32_t code = 12345;
        EXPECT_EQ(core::RunExternalProgram(script + " " + c.arg, "Unpack", m_dir.Str(), 0, 20000, code, true),
                  c.result);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(m_receiver.commands, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    }
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(RunExternalProgramTest, CodesAboveTheMillionAreTheRunnersOwn)
{
    EXPECT_EQ(core::ExternalExitCodeText(1000000), "Program returned !Error!: 1000000");
    EXPECT_EQ(core::ExternalExitCodeText(1000001), "SPAWNKIT returned !Error!: 1000001");
    core::SetUiLanguage(core::kLangRussian);
    EXPECT_EQ(core::ExternalExitCodeText(7), core::AnsiText("Программа завершилась с ошибкой: 7"));
    core::SetUiLanguage(core::kLangEnglish);

    // A program ended by a signal reports a code of the runner's own.
    std::uint32_t code = 0;
    EXPECT_EQ(core::RunExternalProgram(Script("dies", "kill -9 $$\n"), "", m_dir.Str(), 0, 20000, code, false), 0);
    EXPECT_EQ(code, 1000009u);
    EXPECT_EQ(m_receiver.commands, std::vector<std::string>{"TOSSER_ADD_LISTBOX SPAWNKIT returned !Error!: 1000009"});
}

TEST_F(RunExternalProgramTest, ArgumentsReachTheProgramUntouched)
{
    const std::string script = Script("args", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > args.txt\n");
    std::uint32_t code = 1;
    const std::string line = script + " \"one two\" it's $(touch pwned) \"semi;colon|pipe&\" `id`";
    ASSERT_EQ(core::RunExternalProgram(line, "", m_dir.Str(), 0, 20000, code, false), 1);
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "args.txt"),
              "[one two]\n[it's]\n[$(touch]\n[pwned)]\n[semi;colon|pipe&]\n[`id`]\n");
    EXPECT_FALSE(std::filesystem::exists(m_dir / "pwned"));
}

TEST_F(RunExternalProgramTest, WorkingDirectoryLosesItsTrailingSeparators)
{
    std::filesystem::create_directory(m_dir.Path() / "work");
    const std::string script = Script("where", "pwd > where.txt\n");
    std::uint32_t code = 1;
    ASSERT_EQ(core::RunExternalProgram(script, "", m_dir / "work\\\\", 0, 20000, code, false), 1);
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "work/where.txt"),
              std::filesystem::canonical(m_dir.Path() / "work").string() + "\n");
}

TEST_F(RunExternalProgramTest, WindowsSuffixesAndMissingPrograms)
{
    Script("tool", "echo ran > ran.txt\n");
    const std::string old_path = std::getenv("PATH");
    setenv("PATH", (m_dir / "bin").c_str(), 1);
    std::uint32_t code = 1;
    EXPECT_EQ(core::RunExternalProgram("tool.cmd", "", m_dir.Str(), 0, 20000, code, false), 1);
    EXPECT_TRUE(std::filesystem::exists(m_dir / "ran.txt"));

    EXPECT_EQ(core::RunExternalProgram("missing.exe a b", "", m_dir.Str(), 0, 20000, code, true), 0);
    EXPECT_TRUE(BoxTexts().empty());  // quiet
    EXPECT_EQ(core::RunExternalProgram("missing.exe a b", "", m_dir.Str(), 0, 20000, code, false), 0);
    setenv("PATH", old_path.c_str(), 1);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Program not found: missing.exe a b"});
}

TEST_F(RunExternalProgramTest, MissingWorkingDirectoryCannotStart)
{
    std::uint32_t code = 77;
    EXPECT_EQ(core::RunExternalProgram(Script("fine", "exit 0\n"), "", m_dir / "nowhere", 0, 20000, code, false), 0);
    EXPECT_EQ(code, 77u);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The program cannot be started"});
}

TEST_F(RunExternalProgramTest, TimeOutEndsTheProgramAndItsChildren)
{
    // Orphaned grandchildren come to this process, so it can tell how they ended.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    alarm(120);  // a grandchild that outlived us by far is a failure, not a hang
    const std::string script = Script("hangs", "/bin/sleep 1000 &\n/bin/sleep 1000 &\nwait\n");
    std::uint32_t code = 55;
    EXPECT_EQ(core::RunExternalProgram(script, "", m_dir.Str(), 0, 300, code, false), 0);
    EXPECT_EQ(code, 55u);  // not written on a time-out
    int ended = 0;
    int status = 0;
    while (waitpid(-1, &status, 0) > 0) {
        ++ended;
        EXPECT_TRUE(WIFSIGNALED(status));
    }
    alarm(0);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The program took too long: " + script});

    // With no time at all the program cannot have ended: the same report.
    platform::ui::testing::ClearBoxLog();
    EXPECT_EQ(core::RunExternalProgram(script, "", m_dir.Str(), 0, 0, code, false), 0);
    EXPECT_EQ(BoxTexts().size(), 1u);
    while (waitpid(-1, &status, 0) > 0) {
    }
}

// The output goes through the tosser log as whole, time-stamped lines after the session header.
TEST_F(RunExternalProgramTest, ProgramOutputGoesToTheTosserLog)
{
    const std::string script = Script("talks", "echo 'unpacking bundle'\nprintf 'to stderr\\r\\n' >&2\n");
    std::uint32_t code = 1;
    ASSERT_EQ(core::RunExternalProgram(script, "", m_dir.Str(), 0, 20000, code, false), 1);
    const std::string log = testsupport::ReadFileText(m_dir / "vesktoss.log");
    ASSERT_EQ(log.substr(0, 19), "\n         --=====[ ");
    std::vector<std::string> lines;
    for (std::size_t at = log.find(" ]=====--\n") + 10; at < log.size();) {
        const auto end = log.find('\n', at);
        lines.push_back(log.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        ASSERT_EQ(line.size() > 9 ? line[2] : '?', ':') << line;
        EXPECT_EQ(line[8], ' ') << line;
    }
    EXPECT_EQ(lines[0].substr(9), "unpacking bundle");
    EXPECT_EQ(lines[1].substr(9), "to stderr");

    core::ProfileWriteString(core::ProfileSection::Logs, "TosserLog", "0", false);
    ASSERT_EQ(core::RunExternalProgram(script, "", m_dir.Str(), 0, 20000, code, false), 1);
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "vesktoss.log"), log);
}

// An unpacker lists the names it finds in a peer's bundle: what does not print reaches the log escaped.
TEST_F(RunExternalProgramTest, ProgramOutputIsEscapedInTheLog)
{
    const std::string script =
        Script("lister", "printf '  inflating: a\\033]0;owned\\007b.pkt\\n  inflating: c\\rfake line\\n'\n");
    std::uint32_t code = 1;
    ASSERT_EQ(core::RunExternalProgram(script, "", m_dir.Str(), 0, 20000, code, false), 1);
    const std::string log = testsupport::ReadFileText(m_dir / "vesktoss.log");
    EXPECT_NE(log.find(" inflating: a\\x1B]0;owned\\x07b.pkt\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" inflating: c\\x0Dfake line\n"), std::string::npos) << log;
    EXPECT_EQ(log.find('\x1b'), std::string::npos);
    EXPECT_EQ(log.find('\r'), std::string::npos);
}

// A tosser log that cannot be written loses the output, never the run.
TEST_F(RunExternalProgramTest, UnwritableLogDoesNotStopTheProgram)
{
    std::filesystem::create_directory(m_dir.Path() / "vesktoss.log");
    const std::string script = Script("works", "echo done > done.txt\necho 'said something'\n");
    std::uint32_t code = 1;
    EXPECT_EQ(core::RunExternalProgram(script, "", m_dir.Str(), 0, 20000, code, false), 1);
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(std::filesystem::exists(m_dir / "done.txt"));
    EXPECT_TRUE(BoxTexts().empty());
}

// Values put into a template stay inside their word, whatever they hold.
TEST_F(RunExternalProgramTest, TemplateValuesAreWholeArguments)
{
    const std::string script = Script("args", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > args.txt\n");
    const std::string file = "my \"bundle\" it's $(touch pwned) `id`;x.zip";
    std::uint32_t code = 1;
    ASSERT_EQ(core::RunExternalProgram(script + " -o -w%p %f \"%p/*.*\" %x", {{"%f", file}, {"%p", "/in box/%f"}}, "",
                                       m_dir.Str(), 0, 20000, code, false),
              1);
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "args.txt"),
              "[-o]\n[-w/in box/%f]\n[" + file + "]\n[/in box/%f/*.*]\n[%x]\n");
    EXPECT_FALSE(std::filesystem::exists(m_dir / "pwned"));

    // Messages show the command as it was run.
    EXPECT_EQ(core::RunExternalProgram("missing.exe %f", {{"%f", "a b.zip"}}, "", m_dir.Str(), 0, 20000, code, false),
              0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Program not found: missing.exe \"a b.zip\""});
}

TEST_F(RunExternalProgramTest, PriorityIsRaisedOncePerSession)
{
    core::SetSessionPriority(1);
    core::SetSessionPriority(1);  // a second raise does nothing
    core::SetSessionPriority(0);
    core::SetSessionPriority(0);
    core::SetSessionPriority(7);
    core::SetSessionPriority(1);
    core::SetSessionPriority(0);
    int raises = 0;
    for (const auto& command : m_receiver.commands)
        raises += command == "MAILER_ADD_LISTBOX Increasing Priority ..." ? 1 : 0;
    EXPECT_EQ(raises, 2);
    const std::string log = testsupport::ReadFileText(m_dir / "veskmail.log");
    EXPECT_NE(log.find(" Increasing Priority ...\n"), std::string::npos);
    // Either raised (with the privilege) or told in the log that it was not.
    if (geteuid() != 0) {
        EXPECT_NE(log.find("Priority not raised"), std::string::npos);
    }
}

}  // namespace
