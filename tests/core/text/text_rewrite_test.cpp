#include "core/text/text_rewrite.h"

#include <gtest/gtest.h>

#include "core/config/config_list.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/testing.h"
#include "tests/core/text/failing_allocation.h"
#include "tests/support/temp_dir.h"

namespace {

// A data directory with the shipped message catalog; the boxes shown are logged, not seen.
class CatalogFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        testsupport::WriteFileText(m_dir / "VeskMsg.def",
                                   testsupport::ReadFileText(testsupport::SourceDir() + "/data/VeskMsg.def"));
        platform::ui::testing::Reset();
    }
    void TearDown() override { platform::ui::testing::Reset(); }

    static std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : platform::ui::testing::BoxLog())
            texts.push_back(box.text);
        return texts;
    }

    testsupport::TempDir m_dir;
};

core::CConfigList ListOf(std::initializer_list<const char*> items)
{
    core::CConfigList list;
    for (const char* item : items)
        list.AddTail(item);
    return list;
}

TEST(ConvertOutgoingChars, FirstLineWinsAndLimits)
{
    const auto conv = ListOf({"\xE4\tae", "\xF6\toe", "\xE4\tXX", "", "\xDF\tss"});
    std::string text = "Gr\xF6\xDF"
                       "e \xE4!";
    EXPECT_TRUE(core::ConvertOutgoingChars(text, conv));
    EXPECT_EQ(text, "Groesse ae!");

    std::string untouched = "\xE4";
    EXPECT_TRUE(core::ConvertOutgoingChars(untouched, core::CConfigList()));  // an empty list converts nothing
    EXPECT_EQ(untouched, "\xE4");
    core::CConfigList big;
    for (int i = 0; i < 501; ++i)
        big.AddTail("\xE4\tae");
    EXPECT_TRUE(core::ConvertOutgoingChars(untouched, big));  // nor does a list of more than 500 lines
    EXPECT_EQ(untouched, "\xE4");
    big.RemoveTail();
    EXPECT_TRUE(core::ConvertOutgoingChars(untouched, big));  // 500 lines do
    EXPECT_EQ(untouched, "ae");
}

TEST(ConvertOutgoingChars, GrowsUpToAMailTextAndRefusesMoreUncut)
{
    const auto conv = ListOf({"\xE4\tae"});
    // Growing past the old work buffer's 131022 bytes, up to the whole limit, keeps every byte.
    const std::size_t half = core::kMaxConvertedText / 2;
    std::string fits = std::string(half - 1, '\xE4') + "xy";
    ASSERT_TRUE(core::ConvertOutgoingChars(fits, conv));
    EXPECT_EQ(fits.size(), core::kMaxConvertedText);
    EXPECT_EQ(fits.substr(fits.size() - 4), "aexy");

    const std::string over = std::string(half, '\xE4') + "z";  // one byte too many once converted
    std::string text = over;
    EXPECT_FALSE(core::ConvertOutgoingChars(text, conv));
    EXPECT_EQ(text, over);  // refused: not cut, not changed
}

TEST_F(CatalogFolder, ConversionWithoutMemoryKeepsTheText)
{
    std::string text = "Gr\xF6\xDF"
                       "e";
    testalloc::FailNextAllocationOf(131172);  // the work buffer of the conversion
    EXPECT_TRUE(core::ConvertOutgoingChars(text, ListOf({"\xF6\toe", "\xDF\tss"})));
    EXPECT_FALSE(testalloc::FailurePending());
    EXPECT_EQ(text, "Gr\xF6\xDF"
                    "e");
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Out of memory."}));
}

TEST(TranslatePhoneNumber, Cases)
{
    const auto tr = ListOf({"", "7-095-\t", "7-\t8-", "\tnever"});
    struct Case
    {
        const char* in;
        int result;
        const char* out;
    };
    const Case cases[] = {
        {"7-095-1234567", 1, "1234567"},
        {"7-812-1234567", 1, "8-812-1234567"},
        {"49-30-123", 1, "never49-30-123"},  // an empty prefix matches every number
    };
    for (const auto& c : cases) {
        std::string n = c.in;
        EXPECT_EQ(core::TranslatePhoneNumber(n, tr), c.result);
        EXPECT_EQ(n, c.out);
    }
    std::string n = "1-800";
    EXPECT_EQ(core::TranslatePhoneNumber(n, ListOf({"7-\tx"})), 0);
    EXPECT_EQ(n, "1-800");
}

TEST(Gateway, LinePlaceholders)
{
    const core::GatewayValues v{"john@example.org", "2:5020/777", "Hello", "2:5020/1.42", "text", "john@example.org"};
    struct Case
    {
        const char* tmpl;
        const char* want;
    };
    const Case cases[] = {
        {"EMPTY", ""},
        {"UUCP", "UUCP"},
        {"?F", "2:5020/777"},
        {"To: ?I [?S] from ?A by ?E", "To: john@example.org [Hello] from 2:5020/1.42 by john@example.org"},
        {"cut ?X here", "cut "},  // any other character behind '?' ends the template
        {"end?", "end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tmpl);
        std::string out = "stale";
        core::ApplyGatewayLine(out, c.tmpl, v);
        EXPECT_EQ(out, c.want);
    }
    std::string out;
    const std::string long_value(800, 'x');
    core::ApplyGatewayLine(out, "?E?E", {long_value, "", "", "", "", ""});
    EXPECT_EQ(out.size(), core::kMaxGatewayField);
}

TEST(Gateway, FiveFieldsFromTheOriginals)
{
    const auto tmpl = ListOf({"UUCP", "?F", "?I ?S", "EMPTY", "To: ?I/n/n"});
    std::string to = "john@example.org", address = "2:5020/777", subject = "Hi", own = "2:5020/1.42", text = "body";
    EXPECT_EQ(core::ApplyGatewayTemplates(to, address, subject, own, text, "john@example.org", tmpl), 1);
    EXPECT_EQ(to, "UUCP");
    EXPECT_EQ(address, "2:5020/777");
    EXPECT_EQ(subject, "john@example.org Hi");  // built from the values before the rewrite
    EXPECT_EQ(own, "");
    EXPECT_EQ(text, "To: john@example.org\r\n\r\n");
}

TEST_F(CatalogFolder, GatewayListOfFewerThanFiveLinesIsRefused)
{
    std::string to = "x", address = "2:5020/777", subject = "Hi", own = "2:5020/1.42", text = "body";
    EXPECT_EQ(core::ApplyGatewayTemplates(to, address, subject, own, text, "", ListOf({"a", "b", "c", "d"})), 0);
    EXPECT_EQ(to, "x");
    EXPECT_EQ(text, "body");
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"The gateway definition is not valid."}));
}

}  // namespace
