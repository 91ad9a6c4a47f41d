#include "core/text/text_splitters.h"

#include <gtest/gtest.h>

#include "core/config/config_list.h"

namespace {

TEST(SplitCommaList, Cases)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"a, f(b,c) ,d ", {"a", "f(b,c)", "d "}},  // the last item keeps its blanks
        {"", {}},
        {"a,b,", {"a", "b"}},  // no empty item behind the last comma
        {"a,,b", {"a", "", "b"}},
        {" x (1,2,3), y", {"x (1,2,3)", " y"}},
    };
    core::CConfigList list;
    list.AddTail("stale");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        core::SplitCommaList(c.text, list);
        EXPECT_EQ(list.Items(), c.want);
    }
}

TEST(SplitPersonName, Cases)
{
    struct Case
    {
        const char* text;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"Ivan Petrov", "Ivan", "Petrov"},
        {"  Jan  van Dijk extra", "Jan", "van Dijk"},
        {"Single", "Single", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        std::string first = "x", last = "y";
        core::SplitPersonName(c.text, first, last);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
    std::string first, last;
    core::SplitPersonName(std::string(150, 'a') + " b", first, last);
    EXPECT_EQ(first.size(), 99u);
}

TEST(IsWordOfLine, NeedsFieldThreeAndAWholeWord)
{
    const char* line = "Name\t2:5020/1\tx\tSysop of Moscow station";
    EXPECT_EQ(core::IsWordOfLine("moscow", line), 1);
    EXPECT_EQ(core::IsWordOfLine("Mosc", line), 0);             // inside field 3 but not a word of the line
    EXPECT_EQ(core::IsWordOfLine("Name", "Name\tb\tc\td"), 0);  // a word, but not in field 3
}

}  // namespace
