#include "mailproc/nodelist/address_book_nodes.h"

#include "platform/win/code_page.h"

#include <gtest/gtest.h>

namespace mailproc {
namespace {

const std::vector<std::string> kBook = {
    "Ivan Petrov\t2:5020/1234.5\tfriend\tvanya",
    "Anna Smirnova\t2:5020/77\t[S]=\"hello\"\tanna",
    "ivan sidorov\t2:5030/1\t\tsid",
    "Boris\tnot an address\t\t",
};

std::vector<std::string> Sysops(const std::vector<core::NodeInfo>& results)
{
    std::vector<std::string> names;
    for (const auto& r : results)
        names.push_back(r.sysop);
    return names;
}

TEST(AddressBookNodes, FindByAddressComparesAllFourNumbers)
{
    core::NodeInfo out;
    ASSERT_TRUE(FindAddressBookNode(kBook, 2, 5020, 1234, 5, false, out));
    EXPECT_EQ(out.sysop, "Ivan Petrov");
    EXPECT_EQ(out.phone, "AdressBook");
    EXPECT_EQ(out.rest, "AdressBook");
    EXPECT_TRUE(out.system.empty());
    EXPECT_TRUE(out.location.empty());
    EXPECT_EQ(out.zone, 2);
    EXPECT_EQ(out.net, 5020);
    EXPECT_EQ(out.node, 1234);
    EXPECT_EQ(out.point, 5);
    EXPECT_FALSE(FindAddressBookNode(kBook, 2, 5020, 1234, 0, false, out));
    EXPECT_FALSE(FindAddressBookNode(kBook, 2, 5020, 77, 1, false, out));

    using platform::win::CodePage;
    const auto pages = platform::win::CurrentCodePages();
    platform::win::SetCodePages({CodePage::Cp866, CodePage::Cp1251});
    ASSERT_TRUE(FindAddressBookNode(kBook, 2, 5020, 77, 0, true, out));
    EXPECT_EQ(out.rest, "\x80\xA4\xE0\xA5\xE1\xAD\xA0\xEF \xAA\xAD\xA8\xA3\xA0");  // CP866
    platform::win::SetCodePages(pages);
}

TEST(AddressBookNodes, NameSearches)
{
    std::vector<core::NodeInfo> results;
    AddressBookByPrefix(kBook, "IVAN", 10, results);
    EXPECT_EQ(Sysops(results), (std::vector<std::string>{"Ivan Petrov", "ivan sidorov"}));
    EXPECT_EQ(results[0].rest, "[Not available]");

    results.clear();
    AddressBookByPrefix(kBook, "IVAN", 1, results);  // never more than the caller takes
    EXPECT_EQ(results.size(), 1u);

    results.clear();
    AddressBookBySubstring(kBook, "ov", 10, results);
    EXPECT_EQ(Sysops(results), (std::vector<std::string>{"Ivan Petrov", "Anna Smirnova", "ivan sidorov"}));

    results.clear();
    AddressBookByWords(kBook, "sidorov  IVAN", 10, results);
    EXPECT_EQ(Sysops(results), (std::vector<std::string>{"ivan sidorov"}));

    results.clear();
    AddressBookByPrefix(kBook, "nobody", 10, results);
    EXPECT_TRUE(results.empty());
}

TEST(AddressBookNodes, LongNamesAndSorting)
{
    const core::NodeInfo n = AddressBookNode(std::string(50, 'z') + "\t1:2/3");
    EXPECT_EQ(n.sysop.size(), 39u);
    EXPECT_EQ(n.net, 2);

    std::vector<core::NodeInfo> results;
    AddressBookBySubstring(kBook, "i", 10, results);
    SortNodeRecords(results);
    EXPECT_EQ(Sysops(results), (std::vector<std::string>{"Anna Smirnova", "Boris", "Ivan Petrov", "ivan sidorov"}));
}

}  // namespace
}  // namespace mailproc
