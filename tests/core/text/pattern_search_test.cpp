#include "core/text/pattern_search.h"

#include <gtest/gtest.h>

#include "core/config/config_list.h"
#include "platform/win/code_page.h"

namespace {

std::vector<int> Find(std::string_view text, bool case_sensitive, std::string_view pattern, int max = 100,
                      bool no_oem = true)
{
    std::vector<int> offsets;
    const int n = core::FindPattern(text, case_sensitive, pattern, offsets, max, false, no_oem);
    EXPECT_EQ(n, static_cast<int>(offsets.size()));
    return offsets;
}

TEST(FindPattern, Cases)
{
    struct Case
    {
        const char* text;
        bool cs;
        const char* pattern;
        int max;
        std::vector<int> want;
    };
    const Case cases[] = {
        {"HELLO and hallo", false, "h?llo", 100, {0, 10}},  // '?' and case folding
        {"HELLO and hallo", true, "h?llo", 100, {10}},
        {"aaaa", true, "aa", 100, {0, 2}},  // the scan goes on behind a match
        {"aaaa", true, "aa", 1, {0}},       // stops at the maximum
        {"", true, "a", 100, {}},
        {"abc", true, "", 100, {}},
        {"ab", true, "abc", 100, {}},   // text shorter than the pattern
        {"a@b", false, "`", 100, {1}},  // bit 0x20 folds more than letters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.pattern);
        EXPECT_EQ(Find(c.text, c.cs, c.pattern, c.max), c.want);
    }
}

TEST(FindPattern, TextIsTakenFromOemUnlessTold)
{
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    const std::string oem_text = "x \x8F\xE0\xA8\xA2\xA5\xE2";  // "Привет" stored in CP866
    const std::string ansi_pattern = "\xCF\xF0\xE8";            // "При" typed in CP1251
    EXPECT_EQ(Find(oem_text, true, ansi_pattern, 10, false), (std::vector<int>{2}));
    EXPECT_EQ(Find(oem_text, true, ansi_pattern, 10, true), (std::vector<int>{}));
}

TEST(FindPattern, ReplacementsApplyToThePattern)
{
    core::CConfigList repl;
    repl.AddTail("mfg\tmit freundlichen Gruessen");
    repl.AddTail("\tignored");  // an empty short form replaces nothing
    std::vector<int> offsets;
    const std::string text = "Bye, mit freundlichen Gruessen";
    EXPECT_EQ(core::FindPattern(text, true, "mfg", offsets, 10, true, true, repl), 1);
    EXPECT_EQ(offsets, (std::vector<int>{5}));
    EXPECT_EQ(core::FindPattern(text, true, "mfg", offsets, 10, false, true, repl), 0);

    std::string s = "a b a";
    core::CConfigList grow;
    grow.AddTail("a\taa");  // a long form holding its short form does not loop
    core::ApplyPatternReplacements(s, grow);
    EXPECT_EQ(s, "aa b aa");
}

}  // namespace
