// The way a message takes: to the installed reporter with its key and arguments, or, without one, to a line on
// the error output with the default button of its box as the answer.
#include "core/catalog/message_reporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalog/show_message.h"
#include "platform/ui/box_style.h"

namespace {

namespace ui = platform::ui;

// Puts the reporter of the test program back after each test.
class MessageReporterTest : public ::testing::Test
{
protected:
    void SetUp() override { m_saved = core::CurrentMessageReporter(); }
    void TearDown() override { core::SetMessageReporter(m_saved); }

private:
    core::MessageReporter* m_saved = nullptr;
};

class RecordingReporter final : public core::MessageReporter
{
public:
    int Report(std::string_view key, std::span<const core::CatalogArg> args) override
    {
        std::string line(key);
        for (const auto& arg : args)
            line += '|' + (std::holds_alternative<std::string>(arg.Value())
                               ? std::get<std::string>(arg.Value())
                               : std::to_string(std::get<long long>(arg.Value())));
        calls.push_back(line);
        return 42;
    }
    int ReportText(std::string_view text, std::string_view caption, unsigned style) override
    {
        calls.push_back(std::string(caption) + ": " + std::string(text) + " " + std::to_string(style));
        return 43;
    }
    std::vector<std::string> calls;
};

TEST_F(MessageReporterTest, TheInstalledReporterGetsKeyArgumentsAndGivesTheAnswer)
{
    RecordingReporter reporter;
    core::SetMessageReporter(&reporter);
    EXPECT_EQ(core::ShowMessage("E_CANREN", "a.pkt", 7), 42);
    EXPECT_EQ(core::ShowTextMessage("Detected a problem", "Error", ui::kMbYesNo), 43);
    EXPECT_EQ(reporter.calls, (std::vector<std::string>{"E_CANREN|a.pkt|7", "Error: Detected a problem 4"}));
}

TEST_F(MessageReporterTest, WithoutAReporterTheDefaultButtonAnswers)
{
    core::SetMessageReporter(nullptr);
    struct Case
    {
        const char* key;
        int answer;
    };
    const Case cases[] = {
        {"E_MEM_OUT", ui::kIdOk},  {"W_NOFSFIM", ui::kIdOk},   {"M_PSAE", ui::kIdOk},      {"FA_LINE", ui::kIdAbort},
        {"FR_LINE", ui::kIdRetry}, {"FI_LINE", ui::kIdIgnore}, {"DY_GENRESP", ui::kIdYes}, {"DN_DELAUTO", ui::kIdNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(core::ShowMessage(c.key, "x"), c.answer);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find(c.key), std::string::npos);
    }
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(core::ShowTextMessage("Sure?", "Question", ui::kMbYesNo | ui::kMbDefButton2), ui::kIdNo);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Question: Sure?"), std::string::npos);
}

TEST_F(MessageReporterTest, TheUnshownLineKeepsEachMessageOnOneLine)
{
    core::SetMessageReporter(nullptr);
    ::testing::internal::CaptureStderr();
    (void)core::ShowMessage("E_CANREN", "two\nlines", -3);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "vesk: message not shown: E_CANREN \"two\\x0Alines\" -3 (answered 1)\n");
}

}  // namespace
