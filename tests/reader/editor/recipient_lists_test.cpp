// Recipient lists: group lines as "receiver.cfg" holds them, member checks and the import of member files.

#include "reader/editor/recipient_lists.h"

#include <gtest/gtest.h>

namespace {

using reader::GroupMember;

TEST(RecipientLists, GroupLinesRoundTrip)
{
    const std::vector<GroupMember> members{{"Anna Sidorova", "2:5020/10"}, {"Boris", "2:5020/11.1"}};
    const std::string line = reader::GroupLine("Friends", members);
    EXPECT_EQ(line, "Friends\t2\tAnna Sidorova\t2:5020/10\tBoris\t2:5020/11.1\t");
    const std::vector<GroupMember> back = reader::GroupMembers(line);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].name, "Boris");
    EXPECT_EQ(back[1].address, "2:5020/11.1");
    EXPECT_EQ(reader::GroupLine("New", {}), "New\t0\t");
    EXPECT_TRUE(reader::GroupMembers("New\t0\t").empty());
    EXPECT_EQ(reader::GroupMembers("Short\t5\tA\t1:1/1\t").size(), 1u);  // a count the fields do not hold

    core::CConfigList groups;
    groups.AddTail("Friends\t0\t");
    groups.AddTail("Family\t0\t");
    EXPECT_EQ(reader::FindGroup(groups, "FAMILY"), 1);
    EXPECT_EQ(reader::FindGroup(groups, "Fam"), -1);
}

TEST(RecipientLists, MemberChecks)
{
    EXPECT_TRUE(reader::ValidMemberName("Ann"));
    EXPECT_FALSE(reader::ValidMemberName("An"));
    EXPECT_TRUE(reader::ValidMemberAddress("2:5020/1"));
    EXPECT_FALSE(reader::ValidMemberAddress("2:5020"));
}

TEST(RecipientLists, ImportLines)
{
    const struct
    {
        const char* line;
        bool taken;
        const char* name;
        const char* address;
    } cases[] = {
        {"Anna Sidorova 2:5020/10", true, "Anna Sidorova", "2:5020/10"},
        {"  Boris\t2:5020/11.3  comment", true, "Boris", "2:5020/11.3"},
        {"Only A Name", false, "", ""},
        {"2:5020/10 no blank before", false, "", ""},
        {"; Comment 2:5020/10", false, "", ""},
        {"Vera 2:5020", false, "", ""},
    };
    for (const auto& c : cases) {
        GroupMember m;
        EXPECT_EQ(reader::ParseImportLine(c.line, m), c.taken) << c.line;
        if (c.taken) {
            EXPECT_EQ(m.name, c.name);
            EXPECT_EQ(m.address, c.address);
        }
    }
}

}  // namespace
