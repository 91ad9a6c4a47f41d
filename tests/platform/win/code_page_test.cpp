#include "platform/win/code_page.h"

#include <gtest/gtest.h>

#include "tests/support/peer.h"

namespace {

using platform::win::CodePage;

// iconv, an independent converter, turns each page's 256 bytes into UTF-8 in one run: every byte is followed
// by "<>" (which converts to itself and never stands inside a single byte's conversion), and with -c the bytes
// it cannot convert come out empty: those are the ones the page leaves undefined, which our tables give as the
// control character of the same value.
TEST(CodePage, EveryByteMatchesIconv)
{
    if (!testsupport::RequirePeer("iconv"))
        return;
    const std::string separator = "<>";
    std::string input;
    for (int b = 0; b < 256; ++b)
        input += std::string(1, static_cast<char>(b)) + separator;
    const struct
    {
        CodePage cp;
        const char* iconv_name;
    } pages[] = {{CodePage::Cp437, "CP437"},
                 {CodePage::Cp866, "CP866"},
                 {CodePage::Cp1251, "CP1251"},
                 {CodePage::Cp1252, "CP1252"}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.iconv_name);
        const auto r = testsupport::RunPeer({"iconv", "-c", "-f", p.iconv_name, "-t", "UTF-8"}, {}, input);
        ASSERT_TRUE(r.exit_code == 0 || r.exit_code == 1) << r.output;
        std::size_t at = 0;
        int undefined = 0;
        for (int b = 0; b < 256; ++b) {
            const auto end = r.output.find(separator, at);
            ASSERT_NE(end, std::string::npos) << "byte " << b;
            const std::string converted = r.output.substr(at, end - at);
            at = end + separator.size();
            const std::string one(1, static_cast<char>(b));
            if (converted.empty()) {
                ++undefined;
                EXPECT_EQ(platform::win::ByteToUnicode(static_cast<std::uint8_t>(b), p.cp), b) << "byte " << b;
                continue;
            }
            EXPECT_EQ(platform::win::ToUtf8(one, p.cp), converted) << "byte " << b;
            EXPECT_EQ(platform::win::FromUtf8(converted, p.cp), one) << "byte " << b;
        }
        EXPECT_EQ(r.output.substr(at), "");
        EXPECT_LE(undefined, 5);  // CP1252 leaves five bytes undefined, CP1251 one, the OEM pages none
    }
}

TEST(CodePage, OemAnsiPairs)
{
    platform::win::SetCodePages({CodePage::Cp866, CodePage::Cp1251});
    // "Привет" in CP866 and CP1251.
    const std::string oem = "\x8F\xE0\xA8\xA2\xA5\xE2";
    const std::string ansi = "\xCF\xF0\xE8\xE2\xE5\xF2";
    EXPECT_EQ(platform::win::OemToAnsi(oem), ansi);
    EXPECT_EQ(platform::win::AnsiToOem(ansi), oem);
    // Box drawing has no CP1251 form: the nearest ASCII look-alike.
    EXPECT_EQ(platform::win::OemToAnsi("\xC4\xB3\xDA"), "-|+");
    platform::win::SetCodePages({CodePage::Cp437, CodePage::Cp1252});
    EXPECT_EQ(platform::win::OemToAnsi("\x81"), "\xFC");  // u-umlaut
}

TEST(CodePage, CaseTablesCoverCyrillic)
{
    EXPECT_EQ(platform::win::UpperCase("abc\xE0\xFF\xB8", CodePage::Cp1251), "ABC\xC0\xDF\xA8");  // a..я ё
    EXPECT_EQ(platform::win::UpperCase("\xA0\xEF\xF1", CodePage::Cp866), "\x80\x9F\xF0");         // а я ё
    EXPECT_EQ(platform::win::LowerCase("\x80\x9F", CodePage::Cp866), "\xA0\xEF");
    EXPECT_TRUE(platform::win::EqualsNoCase("Areas.WWD", "AREAS.wwd", CodePage::Cp1252));
    EXPECT_LT(platform::win::CompareNoCase("abc", "ABD", CodePage::Cp1252), 0);
    EXPECT_GT(platform::win::CompareNoCase("abcd", "ABC", CodePage::Cp1252), 0);
}

}  // namespace
