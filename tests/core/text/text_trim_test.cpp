#include "core/text/text_trim.h"

#include <gtest/gtest.h>

#include "core/lang/ui_language.h"
#include "platform/win/code_page.h"

namespace {

TEST(TextTrim, Trimming)
{
    std::string s = "\t \r\n text \f\v\n";
    EXPECT_EQ(core::TrimString(s), "text");
    s = "\t blanks only \t";
    EXPECT_EQ(core::TrimBlanks(s), "\t blanks only \t");
    s = "  a b  ";
    EXPECT_EQ(core::TrimBlanks(s), "a b");
    s = " keep lead \t\r\n";
    EXPECT_EQ(core::TrimTrailingWhite(s), " keep lead");
    s = " \r\n";
    EXPECT_EQ(core::TrimTrailingWhite(s), "");
    s = "   ";
    EXPECT_EQ(core::TrimString(s), "");
}

TEST(TextTrim, Replacing)
{
    std::string s = "a\tb\tc";
    EXPECT_EQ(core::TabsToBlanks(s), "a b c");
    s = "a\tb";
    EXPECT_EQ(core::TabsToSpaces(s), "a b");
    s = "a;b;c";
    EXPECT_EQ(core::ReplaceChar(s, ';', '\t'), "a\tb\tc");

    const std::string original = "line one\r\nline two\r\n\r\nend\r";
    s = original;
    EXPECT_EQ(core::EscapeCrLf(s), "line one/nline two/n/nend\r");
    EXPECT_EQ(core::UnescapeCrLf(s), original);

    s = "\xCD\xC0\xF0";
    EXPECT_EQ(core::ReplaceCyrHp(s), "H\xC0p");
    s.assign(1, '\xCD');
    core::SetUiLanguage(core::kLangGerman);
    EXPECT_EQ(core::ReplaceCyrHpRussian(s), "\xCD");
    core::SetUiLanguage(core::kLangRussian);
    EXPECT_EQ(core::ReplaceCyrHpRussian(s), "H");
    core::SetUiLanguage(core::kLangEnglish);
}

TEST(TextTrim, CheckedOemConversion)
{
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    std::string out;
    EXPECT_EQ(core::OemToAnsiChecked("\x8F\xE0\xA8", out), 1);  // Cyrillic converts both ways
    EXPECT_EQ(out, "\xCF\xF0\xE8");
    EXPECT_EQ(core::OemToAnsiChecked("a\xC4z", out), 0);  // box drawing has no ANSI twin: kept as it is
    EXPECT_EQ(out, "a\xC4z");
}

TEST(TextTrim, Counting)
{
    EXPECT_EQ(core::CommonPrefixLength("2:5020/1", "2:5020/12"), 8);
    EXPECT_EQ(core::CommonPrefixLength("", "x"), 0);
    EXPECT_EQ(core::CeilDiv(10, 5), 2);
    EXPECT_EQ(core::CeilDiv(11, 5), 3);
    EXPECT_EQ(core::CeilDiv(0, 5), 0);
    EXPECT_EQ(core::CeilDiv(7, 0), 0);  // no division by zero
}

}  // namespace
