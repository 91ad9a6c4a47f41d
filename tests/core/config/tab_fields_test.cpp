#include "core/config/tab_fields.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(GetField, Cases)
{
    struct Case
    {
        const char* text;
        int n;
        char delim;
        int want_result;
        const char* want;
    };
    const Case cases[] = {
        {"a\t\tc", 0, '\t', 1, "a"}, {"a\t\tc", 1, '\t', 1, ""},  // empty fields count
        {"a\t\tc", 2, '\t', 1, "c"}, {"a\t\tc", 3, '\t', 0, ""},  // fewer fields
        {"", 0, '\t', 1, ""},                                     // an empty text has field 0 only
        {"", 1, '\t', 0, ""},        {"x;y", 1, ';', 1, "y"},     // caller's delimiter
        {"a\tb\t", 2, '\t', 1, ""},                               // a trailing delimiter opens one more empty field
        {"a\tb", -1, '\t', 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " n=" << c.n);
        std::string out = "stale";
        EXPECT_EQ(core::GetField(c.text, c.n, out, c.delim), c.want_result);
        EXPECT_EQ(out, c.want);
    }
}

TEST(GetField, BufferIsBoundedAndTerminated)
{
    char buf[4];
    std::memset(buf, 'X', sizeof buf);
    EXPECT_EQ(core::GetFieldBuf("abcdef\tg", 0, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(core::GetFieldBuf("abcdef\tg", 5, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    char one[1] = {'X'};
    EXPECT_EQ(core::GetFieldBuf("abc", 0, one, sizeof one), 1);
    EXPECT_EQ(one[0], '\0');
}

TEST(GetField, IntAndTag)
{
    EXPECT_EQ(core::GetFieldInt("x\t42abc\t-7", 1), 42);
    EXPECT_EQ(core::GetFieldInt("x\t42abc\t-7", 2), -7);
    EXPECT_EQ(core::GetFieldInt("x\tnone", 1), 0);
    EXPECT_EQ(core::GetFieldInt("x", 4), 0);
    EXPECT_EQ(core::GetFieldInt("99999999999999", 0), 2147483647);
    EXPECT_EQ(core::GetLineTag("TAG\trest\tmore"), "TAG");
    EXPECT_EQ(core::GetLineTag("whole"), "whole");
}

TEST(SetTabField, Cases)
{
    struct Case
    {
        const char* line;
        int n;
        const char* text;
        const char* want;
    };
    const Case cases[] = {
        {"a", 2, "x", "a\t\tx\t"},       // filled up with TABs, one TAB behind the text
        {"a\tb\tc", 1, "x", "a\tx\tc"},  // the rest behind field n stays
        {"a\tb\tc", 0, "x", "x\tb\tc"},
        {"a", 0, "x", "x\t"},
        {"a\tb", 1, "", "a\t\t"},
        {"", 1, "x", "\tx\t"},
        {"a\tb\tc", 2, "long text", "a\tb\tlong text\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << " n=" << c.n);
        std::string line = c.line;
        core::SetTabField(line, c.n, c.text);
        EXPECT_EQ(line, c.want);
    }
}

TEST(ReplaceLineTag, Cases)
{
    std::string line = "old\tkeep\tthis";
    core::ReplaceLineTag(line, "new");
    EXPECT_EQ(line, "new\tkeep\tthis");
    line = "notab";
    core::ReplaceLineTag(line, "new");
    EXPECT_EQ(line, "newnotab");
}

}  // namespace
