#include "core/lines/isdn_msns.h"

#include <gtest/gtest.h>

#include <vector>

namespace core {
namespace {

TEST(IsdnMsns, Lines)
{
    struct Case
    {
        std::string line;
        bool ok;
        MsnSlots want;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {" 4930123 , 4930124,4930125 ", true, {"4930123", "4930124", "4930125"}, {}},
        {"030-123 45", true, {"03012345", "", ""}, {}},  // only the digits remain
        {"1,2,3,4", false, {"1", "2", "3"}, {"Maximum of 3 MSN exceeded"}},
        {"", false, {"", "", ""}, {}},
        {"   ", false, {"", "", ""}, {}},
        {std::string(40, '1') + ",77", true, {"", "77", ""}, {"MSN input specification too long!"}},
        {std::string(39, '1'), true, {std::string(39, '1'), "", ""}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        MsnSlots slots = {"old", "old", "old"};
        std::vector<std::string> log;
        EXPECT_EQ(ParseIsdnMsns(c.line, slots, [&](const char* text) { log.push_back(text); }), c.ok);
        EXPECT_EQ(slots, c.want);
        EXPECT_EQ(log, c.log);
    }
}

}  // namespace
}  // namespace core
