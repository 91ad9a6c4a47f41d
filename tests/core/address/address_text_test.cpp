#include "core/address/address_text.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(ParseAddress, ReadsTheFieldsAskedFor)
{
    struct Case
    {
        const char* text;
        int want_count;
        int zone, net, node, point;
    };
    const Case cases[] = {
        {"2:5020/12.3", 4, 2, 5020, 12, 3},
        {"2:5020/12", 3, 2, 5020, 12, 0},  // no point: three fields, point 0
        {"2:5020", 2, 2, 5020, 0, 0},
        {"2", 1, 2, 0, 0, 0},
        {"", 0, 0, 0, 0, 0},
        {"x2:5020/1", 0, 0, 0, 0, 0},              // the first mismatch ends the reading
        {" 2: 5020/ 1. 7", 4, 2, 5020, 1, 7},      // blanks before a number are skipped, as scanf does
        {"2 :5020/1", 1, 2, 0, 0, 0},              // ... but not before a separator
        {"2:5020/1.3@fidonet", 4, 2, 5020, 1, 3},  // text behind the address is ignored
        {"-1:+5/7", 3, -1, 5, 7, 0},
        {"2:5020/1/4", 3, 2, 5020, 1, 0},
        {"99999999999:1/1", 3, 2147483647, 1, 1, 0},  // out of range saturates
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int zone = -9, net = -9, node = -9, point = -9;
        EXPECT_EQ(ParseAddress(c.text, zone, net, &node, &point), c.want_count);
        EXPECT_EQ(zone, c.zone);
        EXPECT_EQ(net, c.net);
        EXPECT_EQ(node, c.node);
        EXPECT_EQ(point, c.point);
    }
}

TEST(ParseAddress, NullOutputsShortenTheFormat)
{
    int zone = 0, net = 0, node = 0;
    EXPECT_EQ(ParseAddress("2:5020/12.3", zone, net), 2);
    EXPECT_EQ(net, 5020);
    EXPECT_EQ(ParseAddress("2:5020/12.3", zone, net, &node), 3);
    EXPECT_EQ(node, 12);

    std::int16_t z = 0, n = 0, f = 0, p = 0;
    EXPECT_EQ(ParseAddressShort("2:5020/12.3", z, n, &f, &p), 4);
    EXPECT_EQ(n, 5020);
    EXPECT_EQ(p, 3);
    EXPECT_EQ(ParseAddressShort("2:70000/1", z, n, &f), 3);
    EXPECT_EQ(n, static_cast<std::int16_t>(70000));
}

TEST(FormatAddress, TextAndDirectoryForms)
{
    struct Case
    {
        int zone, net, node, point;
        const char* text;
        const char* dir;
    };
    const Case cases[] = {
        {2, 5020, 12, 3, "2:5020/12.3", "2_5020_12_3"}, {2, 5020, 12, 0, "2:5020/12", "2_5020_12"},
        {2, 5020, 0, 0, "2:5020", "2_5020_0"},    // node 0: left out of the text, kept in the folder name
        {2, 5020, 0, 7, "2:5020", "2_5020_0_7"},  // node 0 wins over the point
        {2, 5020, 1, 0, "2:5020/1", "2_5020_1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatFtnAddress(c.zone, c.net, c.node, c.point), c.text);
        std::string s;
        FormatFtnAddressStr(s, c.zone, c.net, c.node, c.point);
        EXPECT_EQ(s, c.text);
        EXPECT_EQ(FormatAddressDir(c.zone, c.net, c.node, c.point), c.dir);
    }
}

TEST(ParseAddressDir, ThreeOrFourNumbers)
{
    int zone = -1, net = -1, node = -1, point = -1;
    EXPECT_EQ(ParseAddressDir("2_5020_12_3", &zone, &net, &node, &point), 4);
    EXPECT_EQ(point, 3);
    EXPECT_EQ(ParseAddressDir("2_5020_12", &zone, &net, &node, &point), 3);
    EXPECT_EQ(node, 12);
    EXPECT_EQ(point, 0);
    EXPECT_EQ(ParseAddressDir("2_5020_12_3", &zone, &net, &node, nullptr), 3);
    EXPECT_EQ(ParseAddressDir("outbound", &zone, &net, &node, &point), 0);
    EXPECT_EQ(zone, 0);
}

TEST(AddressChars, Checks)
{
    struct Case
    {
        const char* text;
        bool chars;
        bool address;
    };
    const Case cases[] = {
        {"", true, false},       {"2:5020/1.3", true, true},  {"5020/1", true, false},
        {"2:5020", true, false}, {"2:5020/1 ", false, false}, {"2:5020/1@fidonet", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsAddressChars(c.text), c.chars);
        EXPECT_EQ(IsAddressText(c.text), c.address);
    }
}

}  // namespace
}  // namespace core
