#include "core/text/mail_reflow.h"

#include <gtest/gtest.h>

#include "core/config/config_list.h"
#include "tests/support/peer.h"

namespace {

std::string Letters(std::size_t n, char c = 'x')
{
    return std::string(n, c);
}

// A line of the length with its only blank at the index.
std::string WithBlankAt(std::size_t length, std::size_t blank)
{
    std::string s = Letters(length);
    s[blank] = ' ';
    return s;
}

TEST(WrapLongLine, Cases)
{
    const std::string blank30 = WithBlankAt(100, 30);
    struct Case
    {
        const char* what;
        std::string line;
        int result;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"79 stays", Letters(79), 0, {"stale"}},
        {"80 stays", Letters(80), 0, {"stale"}},
        {"81 whole: the end is in reach", Letters(81), 1, {Letters(81)}},
        {"82 without blanks: 75 + 7", Letters(82), 1, {Letters(75), Letters(7)}},
        {"100, blank at 60: 60 + 39", WithBlankAt(100, 60), 1, {Letters(60), Letters(39)}},
        {"100, blank at 30: forced 75 + 25", blank30, 1, {blank30.substr(0, 75), Letters(25)}},
        {"82, blank at 81: the blank is dropped", WithBlankAt(82, 81), 1, {Letters(81)}},
        {"200 without blanks", Letters(200), 1, {Letters(75), Letters(75), Letters(50)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> pieces = {"stale"};
        EXPECT_EQ(core::WrapLongLine(c.line, pieces), c.result);
        EXPECT_EQ(pieces, c.want);
    }
}

TEST(SplitTextIntoLines, CutsAtCrLfAndWraps)
{
    core::CConfigList lines;
    lines.AddTail("stale");
    const std::string text = "one\r\n\r\ntwo\rthree\n\r\n" + Letters(82) + "\r\nrest";
    core::SplitTextIntoLines(text, lines);
    EXPECT_EQ(lines.Items(), (std::vector<std::string>{"one", "", "two\rthree\n", Letters(75), Letters(7), "rest"}));

    core::SplitTextIntoLines("a\r\nb\r\n", lines);
    EXPECT_EQ(lines.Items(), (std::vector<std::string>{"a", "b"}));  // no empty last line
    core::SplitTextIntoLines("", lines);
    EXPECT_TRUE(lines.IsEmpty());
    core::SplitTextIntoLines(Letters(81), lines);
    EXPECT_EQ(lines.Items(), (std::vector<std::string>{Letters(81)}));
}

TEST(ExpandTabs, Cases)
{
    struct Case
    {
        const char* in;
        const char* want;
    };
    const Case cases[] = {
        {"a\tb", "a       b"},
        {"\t", "        "},
        {"12345678\tx", "12345678        x"},  // a TAB at column 8 reaches column 16
        {"a\tb\nc\td", "a       bc       d"},  // LF resets the column and is dropped
        {"\r\tx", "\r       x"},               // CR counts one column
    };
    for (const auto& c : cases) {
        std::string out;
        core::ExpandTabs(c.in, out);
        EXPECT_EQ(out, c.want) << c.in;
    }
}

TEST(ExpandTabs, MatchesCoreutilsExpand)
{
    if (!testsupport::RequirePeer("expand"))
        return;
    const std::vector<std::string> lines = {
        "a\tb",
        "\t",
        "12345678\tx",
        "abc\t\tdef",
        "1234567\t8",
        "\t\t\tz",
        "no tabs here",
        "x\ty\tz\t",
        "        \tafter eight blanks",
        "trailing\t",
        "a b\tc  d\t\te",
    };
    for (const auto& line : lines) {
        const auto r = testsupport::RunPeer({"expand"}, {}, line + "\n");
        ASSERT_EQ(r.exit_code, 0);
        ASSERT_FALSE(r.output.empty());
        std::string out;
        core::ExpandTabs(line, out);
        EXPECT_EQ(out, r.output.substr(0, r.output.size() - 1)) << line;
    }
}

}  // namespace
