#include "core/text/engine_words.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineWords, CountAndPick)
{
    const char* text = "  word  second";
    EXPECT_EQ(core::WordCount(text, " "), 2);
    EXPECT_EQ(core::WordCount("", " "), 0);
    EXPECT_EQ(core::WordCount(" ,, ", " ,"), 0);
    EXPECT_EQ(core::WordCount("a\tb\r\nc", ""), 3);  // TAB, CR and LF always delimit

    char buf[32];
    const char* w = core::GetWord(2, text, " ", buf, sizeof buf);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w, text + 8);
    EXPECT_STREQ(buf, "second");
    EXPECT_EQ(core::GetWord(3, text, " ", buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "");
    char one[1] = {'X'};
    EXPECT_NE(core::GetWord(1, text, " ", one, sizeof one), nullptr);
    EXPECT_EQ(one[0], '\0');  // a buffer of one byte holds the empty word
    char three[3];
    core::GetWord(2, text, " ", three, sizeof three);
    EXPECT_STREQ(three, "se");
    EXPECT_EQ(core::GetWord(1, "2:5020/1,ZIP", ",", buf, sizeof buf), std::string_view("2:5020/1,ZIP").data());
    EXPECT_EQ(core::GetWord(2, "2:5020/1,ZIP", ","), "ZIP");
    EXPECT_EQ(core::GetWord(0, "a b", " "), "");
}

TEST(EngineWords, DelimiterRuns)
{
    const std::string text = "ab  cd,e";
    EXPECT_EQ(core::FindDelimiterRun(1, text, " ,"), 2u);
    EXPECT_EQ(core::FindDelimiterRun(2, text, " ,"), 6u);
    EXPECT_EQ(core::FindDelimiterRun(3, text, " ,"), text.size());
    EXPECT_EQ(core::FindDelimiterRun(1, " x", " "), 0u);
    EXPECT_EQ(core::IsDelimiter('\t', ""), 1);
    EXPECT_EQ(core::IsDelimiter('x', "xy"), 1);
    EXPECT_EQ(core::IsDelimiter('z', "xy"), 0);
}

TEST(EngineWords, AppendBackslash)
{
    struct Case
    {
        const char* in;
        const char* want;
    };
    const Case cases[] = {{"", "/"}, {"in", "in/"}, {"c:\\in\\", "c:\\in\\"}, {"/var/in/", "/var/in/"}};
    for (const auto& c : cases) {
        std::string path = c.in;
        EXPECT_EQ(core::AppendBackslash(path), 0);
        EXPECT_EQ(path, c.want);
    }
}

}  // namespace
