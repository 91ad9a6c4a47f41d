#include "core/logs/job_log.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/logs/mailer_log.h"
#include "core/logs/status_channel.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "platform/win/code_page.h"
#include "tests/support/temp_dir.h"

namespace {

using core::ProfileSection;

class JobLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::WriteFileText(m_dir / "vesk.ini", "");
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        core::ResetLogSession();
    }

    std::string Log(const char* name) const { return m_dir / name; }

    testsupport::TempDir m_dir;
};

// Lines of n bytes each (line end included), numbered so that a cut shows where it fell.
std::string NumberedLines(int count, int n)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::string line = "line " + std::to_string(i) + " ";
        line.resize(static_cast<std::size_t>(n - 1), 'x');
        text += line + "\n";
    }
    return text;
}

// Shapes of the lines a log gets: '#' stands for any digit, every other character for itself.
const std::string kHeaderShape = "\n         --=====[ TOSSER: starting session on ##/##/## ]=====--\n";
const std::string kLineShape = "##:##:## new line\n";
const std::string kBannerShape = "\n** Logfile truncated at ##/##/## ##:##:## **\n\n";

bool FitsShape(std::string_view text, std::string_view shape)
{
    if (text.size() != shape.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool fits = shape[i] == '#' ? (text[i] >= '0' && text[i] <= '9') : text[i] == shape[i];
        if (!fits)
            return false;
    }
    return true;
}

TEST_F(JobLogTest, TrimAtFirstWriteWithNothingKept)
{
    core::ProfileWriteString(ProfileSection::Logs, "TosserLim", "1,0", false);
    const std::string old = NumberedLines(41, 25);  // 1025 bytes: one above the limit
    ASSERT_EQ(old.size(), 1025u);
    testsupport::WriteFileText(Log("vesktoss.log"), old);

    core::WriteLog(core::kTosserLog, "new line");

    EXPECT_TRUE(FitsShape(testsupport::ReadFileText(Log("vesktoss.log")), kBannerShape + kHeaderShape + kLineShape));
    EXPECT_FALSE(std::filesystem::exists(Log("vesktmp.$$$")));
}

TEST_F(JobLogTest, LogOfExactlyTheLimitIsNotTrimmed)
{
    core::ProfileWriteString(ProfileSection::Logs, "TosserLim", "1,0", false);
    const std::string old = NumberedLines(32, 32);  // 1024 bytes
    testsupport::WriteFileText(Log("vesktoss.log"), old);

    core::WriteLog(core::kTosserLog, "new line");

    const std::string text = testsupport::ReadFileText(Log("vesktoss.log"));
    ASSERT_EQ(text.substr(0, old.size()), old);
    EXPECT_TRUE(FitsShape(text.substr(old.size()), kHeaderShape + kLineShape));
}

TEST_F(JobLogTest, TrimKeepsWholeLinesOfTheTail)
{
    core::ProfileWriteString(ProfileSection::Logs, "TosserLim", "2,1", false);
    testsupport::WriteFileText(Log("vesktoss.log"), NumberedLines(100, 40));  // 4000 bytes

    core::WriteLog(core::kTosserLog, "new line");

    const std::string text = testsupport::ReadFileText(Log("vesktoss.log"));
    const std::string tail_shape = kHeaderShape + kLineShape;
    ASSERT_GE(text.size(), kBannerShape.size() + tail_shape.size());
    EXPECT_TRUE(FitsShape(std::string_view(text).substr(0, kBannerShape.size()), kBannerShape));
    EXPECT_TRUE(FitsShape(std::string_view(text).substr(text.size() - tail_shape.size()), tail_shape));
    // 1024 bytes may stay: 25 whole lines of 40 bytes, the last 25 of the hundred.
    const std::size_t kept = text.size() - kBannerShape.size() - tail_shape.size();
    EXPECT_EQ(text.substr(kBannerShape.size(), kept), NumberedLines(100, 40).substr(75 * 40));
}

TEST_F(JobLogTest, HeaderAndTrimOnlyAtTheFirstWrite)
{
    core::ProfileWriteString(ProfileSection::Logs, "TosserLim", "1,0", false);
    core::WriteLog(core::kTosserLog, "new line");
    testsupport::WriteFileText(Log("vesktoss.log"),
                               testsupport::ReadFileText(Log("vesktoss.log")) + NumberedLines(50, 40));
    core::WriteLog(core::kTosserLog, "new line");

    const std::string text = testsupport::ReadFileText(Log("vesktoss.log"));
    EXPECT_EQ(text.find("Logfile truncated"), std::string::npos);
    EXPECT_EQ(text.find("starting session"), text.rfind("starting session"));
    EXPECT_GT(text.size(), 2000u);
}

TEST_F(JobLogTest, SwitchedOffLogWritesNothingAndKeepsItsHeaderForLater)
{
    core::ProfileWriteString(ProfileSection::Logs, "PurgerLog", "0", false);
    core::WriteLog(core::kPurgerLog, "first");
    EXPECT_FALSE(std::filesystem::exists(Log("veskpurg.log")));

    core::ProfileWriteString(ProfileSection::Logs, "PurgerLog", "1", false);
    core::WriteLog(core::kPurgerLog, "second");
    const std::string text = testsupport::ReadFileText(Log("veskpurg.log"));
    EXPECT_NE(text.find("--=====[ PURGER: starting session on"), std::string::npos);
    EXPECT_EQ(text.find("first"), std::string::npos);
}

TEST_F(JobLogTest, EachLogHasItsOwnSessionHeader)
{
    core::WriteLog(core::kPurgerLog, "purged");
    core::WriteLog(core::kNodelistLog, "compiled");
    core::WriteLog(99, "ignored");
    EXPECT_NE(testsupport::ReadFileText(Log("vesknodl.log")).find("--=====[ NL-COMPILER: starting session on"),
              std::string::npos);
    EXPECT_NE(testsupport::ReadFileText(Log("veskpurg.log")).find("--=====[ PURGER: starting session on"),
              std::string::npos);
}

TEST_F(JobLogTest, ThreadsWriteWholeLines)
{
    constexpr int kLines = 400;
    const std::string long_text(300, 'm');
    auto writer = [&](int kind, char tag) {
        for (int i = 0; i < kLines; ++i)
            core::WriteLog(kind, tag + std::to_string(i) + long_text);
    };
    std::thread a(writer, core::kMailerLog, 'a');
    std::thread b(writer, core::kTosserLog, 'b');
    std::thread c(writer, core::kTosserLog, 'c');
    a.join();
    b.join();
    c.join();

    // "hh:mm:ss ", the writer's tag, its line number, then the whole text.
    auto whole_line = [&](std::string_view l) {
        if (l.size() < 10 || !FitsShape(l.substr(0, 9), "##:##:## ") ||
            std::string_view("abc").find(l[9]) == std::string_view::npos)
            return false;
        std::size_t end = 10;
        while (end < l.size() && l[end] >= '0' && l[end] <= '9')
            ++end;
        return end > 10 && l.substr(end) == long_text;
    };
    auto check = [&](const char* name, int expected) {
        const std::string text = testsupport::ReadFileText(Log(name));
        std::istringstream in(text.substr(text.find("]=====--\n") + 9));
        std::string l;
        int count = 0;
        while (std::getline(in, l)) {
            EXPECT_TRUE(whole_line(l)) << l.substr(0, 40);
            ++count;
        }
        EXPECT_EQ(count, expected);
    };
    check("veskmail.log", kLines);
    check("vesktoss.log", 2 * kLines);
}

TEST_F(JobLogTest, AStandInIsLoggedOnceAndToldToTheHookEveryTime)
{
    std::vector<std::string> told;
    core::SetNotBuiltHook([&](const std::string& line) { told.push_back(line); });
    std::once_flag search, editor;
    core::NoteNotBuilt(search, core::kEventsLog, "Simple search");
    core::NoteNotBuilt(search, core::kEventsLog, "Simple search");
    core::NoteNotBuilt(editor, core::kEventsLog, "Message editor");
    core::SetNotBuiltHook(nullptr);
    core::NoteNotBuilt(editor, core::kEventsLog, "Message editor");

    EXPECT_EQ(told, (std::vector<std::string>{"Simple search: not available in this build",
                                              "Simple search: not available in this build",
                                              "Message editor: not available in this build"}));
    const std::string log = testsupport::ReadFileText(Log("veskevnt.log"));
    EXPECT_EQ(log.find("Simple search: not available in this build"),
              log.rfind("Simple search: not available in this build"));
    EXPECT_NE(log.find("Message editor: not available in this build"), std::string::npos);
    EXPECT_EQ(log.find("Message editor: not available in this build"),
              log.rfind("Message editor: not available in this build"));
}

TEST(GetLogSettings, DefaultsAndPartialValues)
{
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "vesk.ini", "[Logs]\nMailerLim=300\nTosserLim=20,5\nPurgerLog=0\n");
    core::SetProfileFileName(dir / "vesk.ini");
    struct Case
    {
        int kind;
        int on;
        int max;
        int keep;
    };
    const Case cases[] = {
        {core::kMailerLog, 1, 300, 50},  // a value without its keep part keeps the default keep
        {core::kTosserLog, 1, 20, 5},
        {core::kPurgerLog, 0, 100, 50},
        {core::kEventsLog, 1, 100, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        int on = -1, max = -1, keep = -1;
        core::GetLogSettings(c.kind, on, max, keep);
        EXPECT_EQ(on, c.on);
        EXPECT_EQ(max, c.max);
        EXPECT_EQ(keep, c.keep);
    }
}

TEST(EscapeLogText, WhatDoesNotPrintBecomesHex)
{
    const platform::win::CodePagePair saved = platform::win::CurrentCodePages();
    struct Case
    {
        platform::win::CodePage ansi;
        std::string text;
        std::string want;
    };
    const Case cases[] = {
        {platform::win::CodePage::Cp1251, "  inflating: mail\\0000aa01.pkt", "  inflating: mail\\0000aa01.pkt"},
        {platform::win::CodePage::Cp1251, "a\x1b[2Jb\rc\td\x7f", "a\\x1B[2Jb\\x0Dc\\x09d\\x7F"},
        {platform::win::CodePage::Cp1251, std::string("n\0m", 3), "n\\x00m"},
        // CP1251 letters print; 0x98 is no character there.
        {platform::win::CodePage::Cp1251, "\xcf\xf0\xe8\x98", "\xcf\xf0\xe8\\x98"},
        // CP1252 leaves 0x81 and 0x9D undefined; 0x80 is the euro sign.
        {platform::win::CodePage::Cp1252, "\x80\x81\x9d\xe9", "\x80\\x81\\x9D\xe9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        platform::win::SetCodePages({saved.oem, c.ansi});
        EXPECT_EQ(core::EscapeLogText(c.text), c.want);
    }
    platform::win::SetCodePages(saved);
}

}  // namespace
