#include "core/text/mail_quoting.h"

#include <gtest/gtest.h>

#include "platform/win/code_page.h"

namespace {

// n words of seven letters joined by single blanks.
std::string Words(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i)
            s += ' ';
        s += "abcdefg";
    }
    return s;
}

std::string Quote(const std::string& text, const char* author = "Ivan Petrov")
{
    std::string out;
    EXPECT_EQ(core::QuoteText(text, out, author), 1);
    return out;
}

TEST(QuoteText, PrefixFromTheAuthorsInitials)
{
    EXPECT_EQ(Quote("Hello\r\n"), "IP> Hello\r\n");
    EXPECT_EQ(Quote("Hello\r\n", "Jan van Dijk Jr"), "JvD> Hello\r\n");  // at most three words
    EXPECT_EQ(Quote("Hello\r\n", "  -= Sysop =-"), "S> Hello\r\n");      // a word without letters adds nothing
    EXPECT_EQ(Quote("Hello\r\n", ""), "> Hello\r\n");
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    EXPECT_EQ(Quote("x\r\n", "\x88\xa2\xa0\xad \x8f\xa5\xe2\xe0\xae\xa2"), "\xC8\xCF> x\r\n");  // OEM name, ANSI prefix
}

TEST(QuoteText, RequotingAndShortLines)
{
    struct Case
    {
        const char* in;
        const char* want;
    };
    const Case cases[] = {
        {"IP> old\r\n", "IP>> old\r\n"},  // one more '>' at the first '>'
        {" AB>> deep\r\n", " AB>>> deep\r\n"},
        {"     >late\r\n", "IP>      >late\r\n"},  // a '>' behind the first 5 characters is no quote
        {"\r\n", "\r\n"},                          // lines of 2 characters stay
        {"ab\r\n", "IP> ab\r\n"},
        {"last line", "IP> last line"},  // a rest without LF is the last line
        {"ab\nb\n", "IP> ab\nb\n"},      // "b\n" has only 2 characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Quote(c.in), c.want);
    }
}

TEST(QuoteText, QuotedPicturesAndSoundsWaitForADoubleClick)
{
    // Markers that show by themselves (option 1 or 2, a number other than 0) get option 4 in the reply.
    EXPECT_EQ(Quote("See VkMB212 and VkMW10\r\nVkMB1 VkMb27 VkMW37\r\n"),
              "IP> See VkMB412 and VkMW10\r\nIP> VkMB1 VkMb27 VkMW37\r\n");
}

TEST(QuoteText, WrapsLinesOf76AndMore)
{
    // 73 characters and CR LF make 75: untouched. 74 and CR LF make 76: split behind the last blank.
    const std::string fits = Words(9) + "\r\n";  // 71 + 2
    EXPECT_EQ(Quote(fits), "IP> " + fits);
    const std::string line79 = Words(9) + " ab\r\n";  // 74 + 2 = 76 characters
    EXPECT_EQ(Quote(line79), "IP> " + Words(9) + " \r\nIP> ab\r\n");
    const std::string line81 = Words(10) + "\r\n";  // 79 + 2
    EXPECT_EQ(Quote(line81), "IP> " + Words(9) + " \r\nIP> abcdefg\r\n");
    // No blank, or none at index 24 or later: cut at 65.
    const std::string solid(80, 'z');
    EXPECT_EQ(Quote(solid + "\r\n"), "IP> " + std::string(65, 'z') + "\r\nIP> " + std::string(15, 'z') + "\r\n");
    const std::string early_blank = "abc " + std::string(76, 'y') + "\r\n";
    EXPECT_EQ(Quote(early_blank), "IP> abc " + std::string(61, 'y') + "\r\nIP> " + std::string(15, 'y') + "\r\n");
}

TEST(QuoteText, ShortTailJoinsTheNextLine)
{
    const std::string text = Words(10) + "\r\nnext line here\r\n";
    EXPECT_EQ(Quote(text), "IP> " + Words(9) + " \r\nIP> abcdefg next line here\r\n");
    // An indented next line (more than 4 blanks) is not joined.
    const std::string code = Words(10) + "\r\n      code\r\n";
    EXPECT_EQ(Quote(code), "IP> " + Words(9) + " \r\nIP> abcdefg\r\nIP>       code\r\n");
    // Nor is a line of another quote level.
    const std::string other = Words(10) + "\r\nXY> quoted\r\n";
    EXPECT_EQ(Quote(other), "IP> " + Words(9) + " \r\nIP> abcdefg\r\nXY>> quoted\r\n");
}

TEST(QuoteText, QuotedLineRewrapsWithItsPrefix)
{
    // "IP> " and ten words: 85 characters with CR LF; the last blank among the first 73 is at 67.
    const std::string text = "IP> " + Words(10) + "\r\nIP> more text\r\nIP>      indented\r\n";
    EXPECT_EQ(Quote(text), "IP>> " + Words(8) + " \r\nIP>> abcdefg abcdefg more text\r\nIP>>      indented\r\n");
}

TEST(QuoteText, LongRunOfQuoteMarksEnds)
{
    // The whole line is its own quote prefix; it must not be put in front of the tail again and again.
    const std::string text = std::string(100, '>') + "\r\n";
    EXPECT_EQ(Quote(text), std::string(66, '>') + "\r\n" + std::string(36, '>') + "\r\n");
}

TEST(QuoteHelpers, Cases)
{
    std::string prefix;
    EXPECT_EQ(core::GetQuotePrefix(" IP>> text", prefix), 1);
    EXPECT_EQ(prefix, " IP>>");
    EXPECT_EQ(core::GetQuotePrefix("plain", prefix), 0);
    EXPECT_EQ(prefix, "");
    EXPECT_EQ(core::IsIndentedLine("IP>      x"), 1);
    EXPECT_EQ(core::IsIndentedLine("IP>     x"), 1);  // five blanks behind the prefix
    EXPECT_EQ(core::IsIndentedLine("IP>    x"), 0);
    EXPECT_EQ(core::IsIndentedLine("\t\t\t\t\tx"), 1);
    EXPECT_EQ(core::IsIndentedLine("        \r\n"), 0);  // nothing but blanks
    EXPECT_EQ(core::SameQuotePrefix("IP> a", "IP> b"), 1);
    EXPECT_EQ(core::SameQuotePrefix("a", "b"), 1);
    EXPECT_EQ(core::SameQuotePrefix("IP> a", "IP>> b"), 0);
    EXPECT_EQ(core::SameQuotePrefix("a", "IP> b"), 0);
    EXPECT_EQ(core::SameQuotePrefix("a", "       b"), 0);
    EXPECT_EQ(core::FirstWordChar("  -x1"), 'x');
    EXPECT_EQ(core::FirstWordChar("--"), 0);
    EXPECT_EQ(core::FirstWordChar("-\x80"), '\x80');
    EXPECT_EQ(core::FirstWordChar("-\xB0\xE0"), '\xE0');  // 176 to 223 are box drawing in the DOS page
}

TEST(PatchForwardedMediaMarkers, OnlyLiveMarkers)
{
    std::string text = "VkMW1123 VkMB2005 VkMW10 VkMX1123 VkMW3123 VkMB2 VkMW1";
    core::PatchForwardedMediaMarkers(text);
    EXPECT_EQ(text, "VkMW4123 VkMB4005 VkMW10 VkMX1123 VkMW3123 VkMB2 VkMW1");
}

}  // namespace
