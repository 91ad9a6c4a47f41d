// The index files of a compiled nodelist read back by a reader of their own, and the look-ups by address, name
// prefix, substring and words against them, with the address book beside the nodelist.
#include "mailproc/nodelist/node_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/catalog/catalog_boxes.h"
#include "core/lang/ui_language.h"
#include "mailproc/nodelist/nodelist_compiler.h"
#include "mailproc/nodelist/nodelist_directory.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "tests/mailproc/nodelist/nodelist_fixture.h"

namespace mailproc {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kBody = {
    "Zone,2,Zone_Two,Europe,Zone_Coordinator,7-1-1,33600,CM,XA",
    ";S a comment line",
    "Region,50,Region_50,Russia,Region_Coord,7-2-2,33600,CM",
    "Host,5020,Moscow_Net,Moscow,Net_Coord,7-495-1,33600,CM,XA",
    ",1,Node_One,Moscow,Ivan_Petrov,7-495-1111,33600,CM,XA,V34",
    "Hub,100,Hub_Hundred,Moscow,Anna_Smirnova,7-495-100,33600,CM",
    ",101,Under_Hub,Zelenograd,Boris_Ivanov,7-495-101,9600,XA",
    "Pvt,102,Private_BBS,Moscow,Ivan_Sidorov,-Unpublished-,300",
    "Hold,103,Held_Node,Moscow,Olga_Ivanova,7-495-103,2400",
    "Down,104,Down_Node,Moscow,Petr_Petrov,7-495-104,2400",
    "Point,1,Point_One,Moscow,Ivanka_Point,7-495-1041,9600",
    "Host,5030,Piter_Net,Sankt_Peterburg,Ivan_Grozny,7-812-1,33600,CM",
    ",7,Neva_Node,Sankt_Peterburg,Ivo_Neva,7-812-7,33600,V34",
    ",8,Green_Node,Sankt_Peterburg,Ivy_Green,7-812-8,33600,CM",
};

class NodeLookupTest : public nltest::NodelistTest
{
protected:
    void SetUp() override
    {
        NodelistTest::SetUp();
        testsupport::WriteFileText(InNodelist("NODELIST.123"), nltest::NodelistText(123, kBody));
        WriteConfig({"Fido zone 2\tNODELIST\tNODEDIFF\t0\t0"});
        CompileNodelists({[] {}});
    }
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        platform::win::SetCodePages(platform::win::DefaultCodePages());
        NodelistTest::TearDown();
    }

    static std::vector<std::string> Sysops(const std::vector<core::NodeInfo>& results)
    {
        std::vector<std::string> names;
        for (const auto& r : results)
            names.push_back(r.sysop);
        return names;
    }
};

TEST_F(NodeLookupTest, IndexFilesHoldEveryLineSortedWithItsOffset)
{
    const std::string list = InNodelist("NODELIST.123");
    const auto dir = nltest::ReadDirectory(InNodelist("$NL_IDX$.DAT"));
    ASSERT_EQ(dir.size(), 2u);
    EXPECT_EQ(dir[0].path, "Vesk Nodelist Index\n\n\n");
    EXPECT_EQ(dir[0].zone, 0);
    EXPECT_EQ(dir[1].path, list);  // kept in the case of the disk
    EXPECT_EQ(dir[1].type, 0);

    const std::string bytes = testsupport::ReadFileText(list);
    const auto index = nltest::ReadAddressIndex(InNodelist("$NDL_IDX.IDX"));
    ASSERT_EQ(index.size(), 13u);  // every line but the header and the comment
    for (std::size_t i = 1; i < index.size(); ++i) {
        const auto& a = index[i - 1];
        const auto& b = index[i];
        EXPECT_LT(std::tie(a.zone, a.net, a.node, a.point), std::tie(b.zone, b.net, b.node, b.point));
    }
    EXPECT_EQ(index.front().net, 2);  // 2:2/0, the zone's own entry
    EXPECT_EQ(index.back().node, 8);
    for (const auto& e : index) {
        EXPECT_EQ(e.list, 1);
        ASSERT_GT(e.offset, 0);
        EXPECT_EQ(bytes[static_cast<std::size_t>(e.offset) - 1], '\n');  // each offset is where a line begins
    }

    const auto names = nltest::ReadNameIndex(InNodelist("$NDL_UDX.UDX"));
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(names.front().name, "Anna Smirnova");
    EXPECT_EQ(names.back().name, "Zone Coordinator");
    for (std::size_t i = 1; i < names.size(); ++i)
        EXPECT_LE(platform::win::UpperAnsi(names[i - 1].name), platform::win::UpperAnsi(names[i].name));
    const auto petrov = std::find_if(names.begin(), names.end(), [](const auto& n) { return n.name == "Ivan Petrov"; });
    ASSERT_NE(petrov, names.end());
    EXPECT_EQ(bytes.substr(static_cast<std::size_t>(petrov->offset), 13), ",1,Node_One,M");
    EXPECT_EQ(std::tie(petrov->zone, petrov->net, petrov->node, petrov->point),
              std::make_tuple(std::uint16_t{2}, std::uint16_t{5020}, std::uint16_t{1}, std::uint16_t{0}));
    EXPECT_EQ(testsupport::ReadFileText(InNodelist("addnode.idx")), "");
}

TEST_F(NodeLookupTest, ByAddress)
{
    struct Case
    {
        int zone, net, node, point;
        const char* system;
        const char* location;
        const char* sysop;
        const char* phone;
        const char* rest;
    };
    const Case cases[] = {
        // The first and the last entry of the index.
        {2, 2, 0, 0, "Zone Two", "Europe", "Zone Coordinator", "7-1-1", "CM,XA\n"},
        {2, 5030, 8, 0, "Green Node", "Sankt Peterburg", "Ivy Green", "7-812-8", "33600,CM\n"},
        // A plain node: underscores made blanks, the rest from the speed on; a keyword line: the flags alone.
        {2, 5020, 1, 0, "Node One", "Moscow", "Ivan Petrov", "7-495-1111", "33600,CM,XA,V34\n"},
        {2, 5020, 100, 0, "Hub Hundred", "Moscow", "Anna Smirnova", "7-495-100", "CM\n"},
        {2, 50, 0, 0, "Region 50", "Russia", "Region Coord", "7-2-2", "CM\n"},
        {2, 5020, 102, 0, "Private BBS", "Moscow", "Ivan Sidorov", "-Unpublished-", ""},
        // A point line keeps the node of the line before it.
        {2, 5020, 104, 1, "Point One", "Moscow", "Ivanka Point", "7-495-1041", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sysop);
        core::NodeInfo info;
        ASSERT_EQ(FindNodeByAddress(c.zone, c.net, c.node, c.point, info), 1);
        EXPECT_EQ(info.system, c.system);
        EXPECT_EQ(info.location, c.location);
        EXPECT_EQ(info.sysop, c.sysop);
        EXPECT_EQ(info.phone, c.phone);
        EXPECT_EQ(info.rest, c.rest);
        EXPECT_EQ(std::tie(info.zone, info.net, info.node, info.point),
                  std::make_tuple(c.zone, c.net, c.node, c.point));
    }
    core::NodeInfo info;
    EXPECT_EQ(FindNodeByAddress(2, 5020, 105, 0, info), 0);
    EXPECT_EQ(FindNodeByAddress(1, 0, 0, 0, info), 0);
    EXPECT_EQ(FindNodeByAddress(3, 0, 0, 0, info), 0);
    EXPECT_EQ(BoxCount(), 0u);
}

TEST_F(NodeLookupTest, AnIndexOfOneEntry)
{
    testsupport::WriteFileText(InNodelist("NODELIST.123"),
                               nltest::NodelistText(123, {",9,Lone_Node,Here,Solo,1-2,300"}));
    CompileNodelists({[] {}});
    core::NodeInfo info;
    ASSERT_EQ(FindNodeByAddress(0, 0, 9, 0, info), 1);
    EXPECT_EQ(info.sysop, "Solo");
    EXPECT_EQ(FindNodeByAddress(0, 0, 8, 0, info), 0);
    EXPECT_EQ(FindNodeByAddress(0, 0, 10, 0, info), 0);
}

TEST_F(NodeLookupTest, TheAddressBookStandsInForASystemTheNodelistLacks)
{
    WriteAddressBook({"Ivan Book\t2:5020/1.7\tfriend\tvanya", "Boris Book\t2:5020/101\t\t"});
    core::NodeInfo info;
    ASSERT_EQ(FindNodeByAddress(2, 5020, 1, 7, info), 1);
    EXPECT_EQ(info.sysop, "Ivan Book");
    EXPECT_EQ(info.phone, "AdressBook");
    EXPECT_EQ(info.rest, "AdressBook");
    EXPECT_TRUE(info.system.empty());
    // The nodelist wins where it knows the system.
    ASSERT_EQ(FindNodeByAddress(2, 5020, 101, 0, info), 1);
    EXPECT_EQ(info.sysop, "Boris Ivanov");

    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    core::SetUiLanguage(core::kLangRussian);
    ASSERT_EQ(FindNodeByAddress(2, 5020, 1, 7, info), 1);
    EXPECT_EQ(info.rest, "\x80\xA4\xE0\xA5\xE1\xAD\xA0\xEF \xAA\xAD\xA8\xA3\xA0");  // "Адресная книга" in CP866
}

TEST_F(NodeLookupTest, AMissingOrDamagedIndexSaysSoOnceARun)
{
    WriteAddressBook({"Ivan Book\t2:5020/1.7\t\t"});
    testsupport::WriteFileText(InNodelist("$NDL_IDX.IDX"), std::string(15, '\0'));
    core::NodeInfo info;
    EXPECT_EQ(FindNodeByAddress(2, 5020, 1, 0, info), 0);
    EXPECT_EQ(FindNodeByAddress(2, 5020, 1, 7, info), 0);  // the address book is not asked either
    EXPECT_TRUE(Shown("E_WRONGNODEL"));
    EXPECT_EQ(BoxCount(), 1u);

    // With the reminder switched off the look-ups fail silently.
    platform::ui::testing::ClearBoxLog();
    core::ResetWrongNodelistNotice();
    WriteProfile("Common", "NoNLReminder", "1");
    EXPECT_EQ(FindNodeByAddress(2, 5020, 1, 0, info), 0);
    std::vector<core::NodeInfo> results;
    int count = 10;
    EXPECT_EQ(FindNodesByName("Ivan", count, results), 1);  // the name index is whole
    EXPECT_EQ(BoxCount(), 0u);
    WriteProfile("Common", "NoNLReminder", "0");

    // A list the directory names that is gone.
    fs::remove(InNodelist("NODELIST.123"));
    count = 10;
    EXPECT_EQ(FindNodesByName("Ivan", count, results), 0);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(Shown("E_WRONGNODEL"));
}

TEST_F(NodeLookupTest, NamePrefixFindsEveryMatchSortedWithTheAddressBook)
{
    // The entries that begin with the prefix lie on both sides of the binary search's first probe.
    const auto names = nltest::ReadNameIndex(InNodelist("$NDL_UDX.UDX"));
    const std::string middle = names[names.size() / 2].name;
    ASSERT_EQ(middle.substr(0, 2), "Iv");
    ASSERT_EQ(names[names.size() / 2 - 1].name.substr(0, 2), "Iv");
    ASSERT_EQ(names[names.size() / 2 + 1].name.substr(0, 2), "Iv");

    WriteAddressBook({"Ivan Book\t2:5020/1.7\t\t", "Nobody\t1:1/1\t\t"});
    std::vector<core::NodeInfo> results;
    int count = 100;
    ASSERT_EQ(FindNodesByName("iv", count, results), 1);
    EXPECT_EQ(Sysops(results), (std::vector<std::string>{"Ivan Book", "Ivan Grozny", "Ivan Petrov", "Ivan Sidorov",
                                                         "Ivanka Point", "Ivo Neva", "Ivy Green"}));
    EXPECT_EQ(count, 7);
    EXPECT_EQ(results[0].phone, "AdressBook");
    EXPECT_EQ(results[0].rest, "[Not available]");
    EXPECT_EQ(results[2].phone, "7-495-1111");

    // The caller's count is never exceeded, the address book's records included.
    count = 3;
    ASSERT_EQ(FindNodesByName("iv", count, results), 1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(results.size(), 3u);
    count = 1;
    ASSERT_EQ(FindNodesByName("iv", count, results), 1);
    EXPECT_EQ(Sysops(results), std::vector<std::string>{"Ivan Book"});

    // Only the address book has it: its records as they come.
    WriteAddressBook({"Zed Two\t1:1/2\t\t", "Zed One\t1:1/1\t\t"});
    count = 10;
    ASSERT_EQ(FindNodesByName("ZED", count, results), 1);
    EXPECT_EQ(Sysops(results), (std::vector<std::string>{"Zed Two", "Zed One"}));
    count = 10;
    EXPECT_EQ(FindNodesByName("Xavier", count, results), 0);
    EXPECT_EQ(count, 0);
}

TEST_F(NodeLookupTest, SubstringAndWords)
{
    WriteAddressBook({"Petrovich Book\t2:5020/1.9\t\t"});
    std::vector<core::NodeInfo> results;
    int count = 100;
    ASSERT_EQ(FindNodesBySubstring("petr", count, results), 1);
    EXPECT_EQ(Sysops(results), (std::vector<std::string>{"Ivan Petrov", "Petr Petrov", "Petrovich Book"}));
    count = 2;
    ASSERT_EQ(FindNodesBySubstring("petr", count, results), 1);
    EXPECT_EQ(results.size(), 2u);

    // Two words match a line only when both are in it, anywhere, in any order and case.
    count = 100;
    ASSERT_EQ(FindNodesByWords("v34 MOSCOW", count, results), 1);
    EXPECT_EQ(Sysops(results), std::vector<std::string>{"Ivan Petrov"});
    count = 100;
    ASSERT_EQ(FindNodesByWords("xa zelenograd", count, results), 1);
    EXPECT_EQ(Sysops(results), std::vector<std::string>{"Boris Ivanov"});
    count = 100;
    EXPECT_EQ(FindNodesByWords("zelenograd v34", count, results), 0);
    // A comment line is never a match; the address book comes first.
    count = 100;
    EXPECT_EQ(FindNodesByWords("comment", count, results), 0);
    count = 100;
    ASSERT_EQ(FindNodesByWords("petrov", count, results), 1);
    EXPECT_EQ(Sysops(results), (std::vector<std::string>{"Petrovich Book", "Ivan Petrov", "Petr Petrov"}));
    count = 2;
    ASSERT_EQ(FindNodesByWords("petrov", count, results), 1);
    EXPECT_EQ(Sysops(results), (std::vector<std::string>{"Petrovich Book", "Ivan Petrov"}));
}

}  // namespace
}  // namespace mailproc
