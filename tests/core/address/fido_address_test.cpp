#include "core/address/fido_address.h"

#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(CFidoAddress, FormsOfAnAddress)
{
    struct Case
    {
        const char* input;
        const char* text;
        const char* dir;
        int zone, net, node, point;
    };
    const Case cases[] = {
        {"2:5020/12.3", "2:5020/12.3", "2_5020_12_3", 2, 5020, 12, 3},
        {"2:5020/12", "2:5020/12", "2_5020_12", 2, 5020, 12, 0},
        {"2:5020/0", "2:5020", "2_5020_0", 2, 5020, 0, 0},
        {"2_5020_12_3", "2:5020/12.3", "2_5020_12_3", 2, 5020, 12, 3},  // the folder form reads back
        {"2_5020_12", "2:5020/12", "2_5020_12", 2, 5020, 12, 0},
        {"garbage", "0:0", "0_0_0", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        CFidoAddress a(c.input);
        EXPECT_EQ(a.Text(), c.text);
        EXPECT_FALSE(a.IsName());
        EXPECT_EQ(a.Zone(), c.zone);
        EXPECT_EQ(a.Net(), c.net);
        EXPECT_EQ(a.Node(), c.node);
        EXPECT_EQ(a.Point(), c.point);
        std::string out;
        EXPECT_EQ(a.GetDirName(&out), c.dir);
        EXPECT_EQ(out, c.dir);
        EXPECT_EQ(a.Text(), c.dir);  // the text holds the form asked for last
        EXPECT_EQ(a.GetText(&out), c.text);
        EXPECT_EQ(out, c.text);
    }
}

TEST(CFidoAddress, LiteralNameKeepsItsText)
{
    CFidoAddress a("#MyBBS");
    EXPECT_TRUE(a.IsName());
    EXPECT_EQ(a.Zone(), 0);
    std::string out = "untouched";
    EXPECT_EQ(a.GetDirName(&out), "#MyBBS");
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(a.GetText(&out), "#MyBBS");
    EXPECT_EQ(out, "#MyBBS");

    CFidoAddress long_name("#" + std::string(300, 'x'));
    EXPECT_EQ(long_name.Text().size(), CFidoAddress::kMaxText);
}

TEST(CFidoAddress, ShortenedFileNameLeavesTheTextAndClearsTheNumbers)
{
    platform::ui::testing::Reset();
    CFidoAddress a("2:5020/12.3");
    a.SetAddress("2_502~1");
    const auto boxes = platform::ui::testing::BoxLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Detected problem with filename length!");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].style, platform::ui::kMbOk);
    EXPECT_EQ(a.Zone(), 0);
    EXPECT_EQ(a.Net(), 0);
    EXPECT_EQ(a.Node(), 0);
    EXPECT_EQ(a.Point(), 0);
    EXPECT_EQ(a.Text(), "2:5020/12.3");
    EXPECT_EQ(a.GetText(), "0:0");
}

TEST(CFidoAddress, SetChangesOnlyTheNumbers)
{
    CFidoAddress a("2:5020/12");
    a.Set(1, 2, 3, 4);
    EXPECT_EQ(a.Text(), "2:5020/12");
    EXPECT_EQ(a.GetText(), "1:2/3.4");
}

TEST(CompleteAddressText, FromTheFirstBoss)
{
    struct Case
    {
        const char* boss;
        const char* input;
        const char* want;
    };
    const Case cases[] = {
        {"2:5020/100", "12", "2:5020/12"},    {"2:5020/100", "12.3", "2:5020/12.3"},
        {"2:5020/100", "5030/7", "2:5030/7"}, {"2:5020/100", "1:5030/7", "1:5030/7"},
        {"2:5020/100.5", "12", "2:5020/12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(CompleteAddressText(c.boss, c.input), c.want);
    }
}

TEST(TranslateDialNumber, Prefixes)
{
    struct Case
    {
        DialPrefixes prefixes;
        const char* phone;
        const char* want;
    };
    const Case cases[] = {
        {{"7-", "8-", "8-095-", ""}, "7-095-1234567", "1234567"},        // country made domestic, then city removed
        {{"7-", "8-", "8-095-", "8-10"}, "49-30-123", "8-1049-30-123"},  // foreign: international in front
        {{"7-", "8-", "8-095-", ""}, "7-812-555", "8-812-555"},
        {{"", "8-", "", ""}, "7-095-1", "7-095-1"},            // an empty prefix never matches
        {{"7-", "8-", "8-095-", "8-10"}, "7-095-1", "8-101"},  // the international prefix goes in front always
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        std::string phone = c.phone;
        TranslateDialNumber(phone, c.prefixes);
        EXPECT_EQ(phone, c.want);
    }
}

}  // namespace
}  // namespace core
