#include "mailproc/scanner/address_mask.h"

#include <gtest/gtest.h>

#include "core/config/config_list.h"
#include "core/msgbase/boss_lookup.h"

namespace {

using namespace mailproc;

TEST(AddressMask, Cases)
{
    struct Case
    {
        const char* address;
        const char* mask;
        int want;
    };
    const Case cases[] = {
        {"2:5020/1.0", "2:5020/1", 1},       // no '.': ".*" is added
        {"2:5020/10.0", "2:5020/1", 0},      // ... so a node is not a prefix of another
        {"2:5020/1.7", "2:5020/1.0", 0},     // a point mask takes its point only
        {"2:5020/12.0", "2:5020/1?", 1},     // '?' is one character
        {"2:5020/123.0", "2:5020/1?", 0},    // ... and only one
        {"2:5021/1.0", "2:502?/1", 1},       //
        {"2:5020/1.0", "2:*", 1},            // '*' takes the whole rest
        {"3:5020/1.0", "2:*", 0},            //
        {"1:1/1.0", "*", 1},                 // "*" matches every address
        {"2:5020/1.0", "", 0},               // an empty mask is ".*" and needs the first character to be '.'
        {"2:5020/1.0", "2:5020/1.0123", 1},  // the end of the address text is a match
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " ~ " + c.mask);
        EXPECT_EQ(MatchAddressMask(c.address, c.mask), c.want);
    }
    EXPECT_EQ(MatchAddressList("2:5030/7.0", "2:5020/* 2:5030/*"), 1);
    EXPECT_EQ(MatchAddressList("2:5040/7.0", "2:5020/*  2:5030/*"), 0);
    EXPECT_EQ(MatchAddressList("2:5040/7.0", ""), 0);
}

TEST(RouteRule, ExceptMasksWinOverRouteMasks)
{
    const char* zone_less_one_net = "2:* ,2:5020/*";
    EXPECT_EQ(MatchRouteRule("2:463/1.0", zone_less_one_net), 1);
    EXPECT_EQ(MatchRouteRule("2:5020/7.0", zone_less_one_net), 0);
    EXPECT_EQ(MatchRouteRule("1:1/1.0", zone_less_one_net), 0);
    EXPECT_EQ(MatchRouteRule("1:1/1.0", "*"), 1);  // no comma: no except masks
    EXPECT_EQ(MatchRouteRule("1:1/1.0", ""), 0);
    const RouteRule r = SplitRouteRule("2:5020/* 2:5030/*,2:5020/9");
    EXPECT_EQ(r.route, "2:5020/* 2:5030/*");
    EXPECT_EQ(r.except, "2:5020/9");
    EXPECT_EQ(FirstMask("  *  2:5020/*"), "*");
}

TEST(FindRouteBoss, FirstMatchingBossGivesTheOwnAddress)
{
    core::CConfigList bosses;
    bosses.AddTail("First\t2:5020/1\t\t\t2:5020/1.42" + std::string(15, '\t') + "2:5020/* 2:5030/*,2:5020/9");
    bosses.AddTail("Rest\t2:463/1\t\t\t2:463/1.9" + std::string(15, '\t') + "*");
    core::SetBossList(bosses);
    std::string own;
    EXPECT_EQ(FindRouteBoss("2:5030/7", own), 1);
    EXPECT_EQ(own, "2:5020/1.42");
    EXPECT_EQ(FindRouteBoss("2:5020/9", own), 1);  // excepted by the first line, caught by the "*" of the last
    EXPECT_EQ(own, "2:463/1.9");
    EXPECT_EQ(FindRouteBoss("5020/9", own), 0);  // only full addresses are tried
    EXPECT_EQ(own, "");
    core::SetBossList(core::CConfigList{});
}

}  // namespace
