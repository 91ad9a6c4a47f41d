#include "core/config/config_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/code_page.h"

namespace {

using core::CConfigList;

std::vector<std::string> ItemsOf(const CConfigList& list)
{
    return list.Items();
}

CConfigList ListOf(std::initializer_list<const char*> items)
{
    CConfigList list;
    for (const char* item : items)
        list.AddTail(item);
    return list;
}

TEST(ConfigList, NewListIsEmptyWithZeroHeader)
{
    CConfigList list;
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.INT1 | list.INT2 | list.INT3 | list.INT4 | list.INT5, 0);
    EXPECT_EQ(list.SaveTime(), 0u);
    EXPECT_EQ(list.Stamp(), 0u);
}

TEST(ConfigList, IndexOutOfRangeReadsEmptyAndChangesNothing)
{
    CConfigList list = ListOf({"a", "b"});
    EXPECT_EQ(list.GetAt(-1), "");
    EXPECT_EQ(list.GetAt(2), "");
    std::string out = "stale";
    EXPECT_EQ(list.GetAt(2, out), 1);
    EXPECT_EQ(out, "");
    list.SetItem(5, "x");
    list.RemoveItem(-1);
    list.RemoveItem(2);
    EXPECT_EQ(ItemsOf(list), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list.GetItemField(7, 0), "");
    EXPECT_EQ(CConfigList().GetItemField(0, 0), "");
}

TEST(ConfigList, Editing)
{
    CConfigList list = ListOf({"a", "b"});
    EXPECT_EQ(list.AppendToItem(5, "x", "y"), 1);  // three empty items come first
    EXPECT_EQ(ItemsOf(list), (std::vector<std::string>{"a", "b", "", "", "", "xy"}));
    EXPECT_EQ(list.AppendToItem(0, "1"), 1);
    EXPECT_EQ(list.GetAt(0), "a1");
    EXPECT_EQ(list.AppendToItem(-1, "z"), 0);

    list = ListOf({"a", "b", "c"});
    list.SetItem(1, "B");
    list.InsertAfterIndex(0, "a+");
    list.InsertBeforeIndex(0, "-a");
    list.RemoveItem(4);
    EXPECT_EQ(ItemsOf(list), (std::vector<std::string>{"-a", "a", "a+", "B"}));
    list.InsertAfterIndex(99, "end");
    list.InsertBeforeIndex(99, "head");
    EXPECT_EQ(list.GetHead(), "head");
    EXPECT_EQ(list.GetTail(), "end");
    EXPECT_EQ(list.RemoveHead(), "head");
    EXPECT_EQ(list.RemoveTail(), "end");
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(CConfigList().RemoveHead(), "");
    list.Assign({"x", "y"});
    EXPECT_EQ(ItemsOf(list), (std::vector<std::string>{"x", "y"}));
}

TEST(ConfigList, FieldsFindAndJoin)
{
    CConfigList list = ListOf({"Ivan\t2:5020/1\tboss", "Anna\t\tpoint", "ivan\t2:5020/2\tother"});
    EXPECT_EQ(list.GetItemField(0, 1), "2:5020/1");
    EXPECT_EQ(list.GetItemField(1, 1), "");
    EXPECT_EQ(list.GetItemField(1, 5), "");
    std::string out;
    EXPECT_EQ(list.FindByColumn("ivan", out, 0, 0), 2);  // exact
    EXPECT_EQ(out, "ivan\t2:5020/2\tother");
    EXPECT_EQ(list.FindByColumn("IVAN", out, 0, 1), 0);  // without regard to case: the first match
    EXPECT_EQ(list.FindByColumn("IVAN", out, 0, 0), -1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(list.FindByColumn("", out, 1, 0), -1);  // an empty text never matches, not even an empty field
    EXPECT_EQ(list.FindByColumn("point", out, 2, 0), 1);
    list.Join(out, '|');
    EXPECT_EQ(out, "Ivan\t2:5020/1\tboss|Anna\t\tpoint|ivan\t2:5020/2\tother");
    CConfigList().Join(out, '|');
    EXPECT_EQ(out, "");
}

TEST(ConfigList, FindWithoutCaseUsesTheAnsiPage)
{
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    CConfigList list = ListOf({"\xCF\xD0\xC8\xC2\xC5\xD2\tx"});  // "ПРИВЕТ" in CP1251
    std::string out;
    EXPECT_EQ(list.FindByColumn("\xEF\xF0\xE8\xE2\xE5\xF2", out, 0, 1), 0);  // "привет"
}

TEST(ConfigList, Splitters)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> got;
        std::vector<std::string> want;
    };
    CConfigList l;
    const auto split = [&l](auto fn) {
        fn();
        return l.Items();
    };
    const Case cases[] = {
        {"fields of empty text", split([&] { l.SplitFields("", '\t'); }), {"", ""}},
        {"fields a TAB TAB b", split([&] { l.SplitFields("a\t\tb", '\t'); }), {"a", "", "b", ""}},
        {"fields a TAB b", split([&] { l.SplitFields("a\tb", '\t'); }), {"a", "b", ""}},
        {"char empty", split([&] { l.SplitByChar("", ';', false); }), {}},
        {"char trailing piece", split([&] { l.SplitByChar("a;;b", ';', false); }), {"a", "", "b"}},
        {"char ends in separator", split([&] { l.SplitByChar("a;b;", ';', false); }), {"a", "b"}},
        {"char leading separator", split([&] { l.SplitByChar(";a", ';', false); }), {"", "a"}},
        {"char trimmed", split([&] { l.SplitByChar(" a ; b\t;", ';', true); }), {"a", "b\t"}},
        {"string words", split([&] { l.SplitByString("one<>two", "<>"); }), {"one", "two"}},
        {"string begins", split([&] { l.SplitByString("<>two", "<>"); }), {"", "two"}},
        {"string ends", split([&] { l.SplitByString("one<>", "<>"); }), {"one"}},
        {"string twice", split([&] { l.SplitByString("a<><>b", "<>"); }), {"a", "", "b"}},
        {"string empty", split([&] { l.SplitByString("", "<>"); }), {}},
        {"words", split([&] { l.SplitWords("  one two   three "); }), {"one", "two", "three"}},
        {"words none", split([&] { l.SplitWords("   "); }), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.want);
    }
    EXPECT_EQ(l.SplitFields("a\tb", '\t'), 3);
    EXPECT_EQ(l.SplitWords("x y"), 2);
}

TEST(ConfigList, SortNumericPutsLaterEqualKeysFirst)
{
    CConfigList list = ListOf({"10\tfirst", "9\tnine", "10\tsecond"});
    list.SortByColumn(0, true);
    EXPECT_EQ(ItemsOf(list), (std::vector<std::string>{"9\tnine", "10\tsecond", "10\tfirst"}));
}

// The order of an unbalanced search tree that puts equal keys to the left, walked in order: the model the
// stored lists were sorted by.
std::vector<std::string> TreeOrder(const std::vector<std::string>& items, const std::vector<std::string>& keys)
{
    struct Node
    {
        std::size_t item;
        int left = -1;
        int right = -1;
    };
    std::vector<Node> nodes;
    const auto less_or_equal = [&](std::size_t a, std::size_t b) {
        return platform::win::CompareNoCaseAnsi(keys[a], keys[b]) <= 0;
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        nodes.push_back({i});
        if (i == 0)
            continue;
        int at = 0;
        for (;;) {
            int& next = less_or_equal(i, nodes[static_cast<std::size_t>(at)].item)
                            ? nodes[static_cast<std::size_t>(at)].left
                            : nodes[static_cast<std::size_t>(at)].right;
            if (next < 0) {
                next = static_cast<int>(i);
                break;
            }
            at = next;
        }
    }
    std::vector<std::string> out;
    std::vector<int> stack;
    int at = items.empty() ? -1 : 0;
    while (at >= 0 || !stack.empty()) {
        while (at >= 0) {
            stack.push_back(at);
            at = nodes[static_cast<std::size_t>(at)].left;
        }
        at = stack.back();
        stack.pop_back();
        out.push_back(items[nodes[static_cast<std::size_t>(at)].item]);
        at = nodes[static_cast<std::size_t>(at)].right;
    }
    return out;
}

TEST(ConfigList, SortTextMatchesTheTreeOrder)
{
    // Keys with repeats and case differences, in a scrambled order.
    std::vector<std::string> items;
    std::vector<std::string> keys;
    const char* words[] = {"delta", "Alpha", "charlie", "ALPHA", "bravo", "Delta", "alpha", "echo", "Bravo", ""};
    unsigned seed = 7;
    for (int i = 0; i < 200; ++i) {
        seed = seed * 1103515245u + 12345u;
        const std::string key = words[(seed >> 16) % 10];
        keys.push_back(key);
        items.push_back(std::to_string(i) + "\t" + key);
    }
    CConfigList list;
    for (const auto& item : items)
        list.AddTail(item);
    list.SortByColumn(1, false);
    EXPECT_EQ(ItemsOf(list), TreeOrder(items, keys));
}

TEST(ConfigList, SortOfSortedLargeListIsFine)
{
    CConfigList list;
    for (int i = 0; i < 100000; ++i)
        list.AddTail(std::to_string(i));
    list.SortByColumn(0, true);
    EXPECT_EQ(list.GetAt(0), "0");
    EXPECT_EQ(list.GetAt(99999), "99999");
}

TEST(ConfigList, MenuRow)
{
    CConfigList list;
    list.AddMenuRow("Open", "Offnen", "Open-ru", 1200, 8);
    EXPECT_EQ(list.GetAt(0), "Open\tOffnen\tOpen-ru\t1200\t8");
}

}  // namespace
