#include "core/logs/mailer_log.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "core/logs/job_log.h"
#include "core/logs/status_channel.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "tests/support/temp_dir.h"

namespace {

// Records every status command, as the main window would receive it.
class RecordingReceiver : public core::StatusReceiver
{
public:
    int OnStatusCommand(const std::string& text) override
    {
        std::lock_guard guard(m_lock);
        m_commands.push_back(text);
        return 7;
    }
    std::vector<std::string> Commands()
    {
        std::lock_guard guard(m_lock);
        return m_commands;
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_commands;
};

class MailerLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::WriteFileText(m_dir / "vesk.ini", "");
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        core::ResetLogSession();
        core::SetStatusReceiver(&m_receiver);
    }
    void TearDown() override
    {
        core::SetStatusReceiver(nullptr);
        core::CloseMailerDiagnosticsFile();
        core::SetDiagnosticLevel(0);
    }
    std::string MailerLog() const
    {
        const std::string path = m_dir / "veskmail.log";
        return std::filesystem::exists(path) ? testsupport::ReadFileText(path) : std::string();
    }

    testsupport::TempDir m_dir;
    RecordingReceiver m_receiver;
};

TEST_F(MailerLogTest, MarkerBytesChooseLogAndWindow)
{
    struct Case
    {
        std::string line;
        bool in_log;
        bool in_window;
        std::string text;
    };
    const Case cases[] = {
        {"\x01"
         "log only",
         true, false, "log only"},
        {"\x02"
         "window only",
         false, true, "window only"},
        {"both ways", true, true, "both ways"},
        {"\x03"
         "other byte",
         true, true,
         "\x03"
         "other byte"},  // any other first byte is text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::size_t before = m_receiver.Commands().size();
        core::MailerLogLine(c.line);
        const std::string log = MailerLog();
        EXPECT_EQ(log.find(" " + c.text + "\n") != std::string::npos, c.in_log);
        const auto commands = m_receiver.Commands();
        ASSERT_EQ(commands.size(), before + (c.in_window ? 1 : 0));
        if (c.in_window) {
            EXPECT_EQ(commands.back(), "MAILER_ADD_LISTBOX " + c.text);
        }
    }
    // The marker bytes 1 and 2 never reach the log.
    EXPECT_EQ(MailerLog().find_first_of("\x01\x02"), std::string::npos);
}

TEST_F(MailerLogTest, LinesWrittenTogetherAreTheLinesWrittenOneByOne)
{
    const std::vector<std::string> lines = {"first", "\x01log only", "\x02window only", "last"};
    for (const auto& line : lines)
        core::MailerLogLine(line);
    const std::string single = MailerLog();
    const auto single_commands = m_receiver.Commands();
    core::MailerLogLines(lines);
    const std::string both = MailerLog();
    // The session header stays the only one; each line has its time, as written alone.
    const std::string batch = both.substr(single.size());
    // Each line is "hh:mm:ss text".
    auto without_times = [](const std::string& log) {
        std::string out;
        std::size_t start = 0;
        for (std::size_t end = log.find('\n'); end != std::string::npos; end = log.find('\n', start)) {
            out += log.substr(start + 8, end + 1 - start - 8);
            start = end + 1;
        }
        return out;
    };
    EXPECT_EQ(batch.find("starting session"), std::string::npos);
    EXPECT_EQ(without_times(batch), " first\n log only\n last\n");
    EXPECT_NE(single.find(" log only\n"), std::string::npos);
    const auto commands = m_receiver.Commands();
    EXPECT_EQ(std::vector<std::string>(commands.begin() + static_cast<long>(single_commands.size()), commands.end()),
              single_commands);
}

TEST_F(MailerLogTest, DiagnosticsFileGetsTheLineWithItsMarker)
{
    const std::string diagnostics = m_dir / "lastemsi.out";
    ASSERT_TRUE(core::OpenMailerDiagnosticsFile(diagnostics));
    core::MailerLogLine("not yet");  // diagnostic level 0: nothing there
    core::SetDiagnosticLevel(2);
    core::MailerLogLine("\x01"
                        "hidden");
    core::MailerLogLine("plain");
    core::CloseMailerDiagnosticsFile();
    core::MailerLogLine("after close");
    EXPECT_EQ(testsupport::ReadFileText(diagnostics), "LOGFILE \x01hidden\nLOGFILE plain\n");
}

TEST_F(MailerLogTest, WindowLinesAreCutToTheCommandLimits)
{
    const std::string long_text(20000, 'q');
    core::MailerLogLine("\x02" + long_text);
    core::TosserListLine(long_text);
    core::NodelistLogLine(long_text);
    const auto commands = m_receiver.Commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0], "MAILER_ADD_LISTBOX " + std::string(16364, 'q'));
    EXPECT_EQ(commands[1], "TOSSER_ADD_LISTBOX " + std::string(280, 'q'));
    EXPECT_EQ(commands[2], "NL_ADD_LISTBOX " + std::string(284, 'q'));
    // The nodelist log gets the whole text.
    EXPECT_NE(testsupport::ReadFileText(m_dir / "vesknodl.log").find(long_text + "\n"), std::string::npos);
}

TEST_F(MailerLogTest, CommandsReachTheReceiverUnchanged)
{
    core::UpdateMailerWindow();
    core::UpdateTosserWindow();
    EXPECT_EQ(core::PostStatusText("TOSSER_PROZ 5 40"), 7);
    core::SetStatusReceiver(nullptr);
    EXPECT_EQ(core::PostStatusCommand("UPDATE_PURGE"), 0);  // nobody listens: dropped
    const std::vector<std::string> want = {"UPDATE_MAILER", "UPDATE_TOSSER", "TOSSER_PROZ 5 40"};
    EXPECT_EQ(m_receiver.Commands(), want);
}

TEST(MailerStateText, KeepsAtMost149Characters)
{
    EXPECT_EQ(core::SetMailerStateText("Dialing"), 8);
    EXPECT_EQ(core::GetMailerStateText(), "Dialing");
    EXPECT_EQ(core::SetMailerStateText(std::string(200, 's')), 150);
    EXPECT_EQ(core::GetMailerStateText(), std::string(149, 's'));
}

}  // namespace
