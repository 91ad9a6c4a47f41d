#include "core/config/config_list_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>

#include "core/config/config_list.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "platform/win/file.h"
#include "tests/core/config/list_folder.h"
#include "tests/support/temp_dir.h"

namespace {

using core::CConfigList;
using testsupport::ReadFileText;
using testsupport::WriteFileText;

// An independent writer of the list file: little-endian words, then the lines.
std::string Le32(std::uint32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

std::uint32_t ExpectedStamp(std::uint32_t t)
{
    return static_cast<std::uint32_t>((0xFFFFFFFFu - t) / 148052u + 16995u);
}

std::string CfgBytes(std::uint32_t count, std::int32_t i1, std::int32_t i2, std::uint32_t time, std::int32_t i3,
                     std::int32_t i4, std::int32_t i5, const std::string& lines)
{
    return Le32(0x54635461) + Le32(count) + Le32(static_cast<std::uint32_t>(i1)) +
           Le32(static_cast<std::uint32_t>(i2)) + Le32(time) + Le32(ExpectedStamp(time)) +
           Le32(static_cast<std::uint32_t>(i3)) + Le32(static_cast<std::uint32_t>(i4)) +
           Le32(static_cast<std::uint32_t>(i5)) + lines;
}

TEST(ConfigListFile, StampFromSaveTime)
{
    EXPECT_EQ(CConfigList::StampOf(973078528u), 39432u);  // ~0x3A000000 / 148052 + 16995
    EXPECT_EQ(CConfigList::StampOf(0), ExpectedStamp(0));
    EXPECT_EQ(CConfigList::StampOf(0xFFFFFFFFu), 16995u);
}

TEST(ConfigListFile, EmptyListIs36Bytes)
{
    testlists::ListFolder folder;
    CConfigList list;
    list.INT1 = -1;
    list.INT2 = 2;
    list.INT3 = 99;
    list.INT4 = 0x7FFFFFFF;
    list.INT5 = -2147483647 - 1;
    const auto before = static_cast<std::uint32_t>(std::time(nullptr));
    ASSERT_EQ(list.SaveList("empty.cfg", 0), 1);
    const auto after = static_cast<std::uint32_t>(std::time(nullptr));
    EXPECT_GE(list.SaveTime(), before);
    EXPECT_LE(list.SaveTime(), after);
    EXPECT_EQ(list.Stamp(), ExpectedStamp(list.SaveTime()));
    EXPECT_EQ(ReadFileText(folder.Base("empty.cfg")),
              CfgBytes(0, -1, 2, list.SaveTime(), 99, 0x7FFFFFFF, -2147483647 - 1, ""));
}

TEST(ConfigListFile, ItemsAreLfLinesConvertedByTheFlag)
{
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    testlists::ListFolder folder;
    CConfigList list;
    list.AddTail("Ivan\t2:5020/1\t");
    list.AddTail("");
    list.AddTail("cr\rkept");
    list.AddTail("\xCF\xF0\xE8");  // "При" in ANSI, stored in OEM
    ASSERT_EQ(list.SaveList("adrbook.cfg", -1), 1);
    EXPECT_EQ(ReadFileText(folder.Base("adrbook.cfg")),
              CfgBytes(4, 0, 0, list.SaveTime(), 0, 0, 0, "Ivan\t2:5020/1\t\n\ncr\rkept\n\x8F\xE0\xA8\n"));
    EXPECT_EQ(list.GetAt(3), "\xCF\xF0\xE8");  // the list itself is not converted

    CConfigList again;
    ASSERT_EQ(again.LoadList("adrbook.cfg", 1), 1);
    EXPECT_EQ(again.Items(), list.Items());
    EXPECT_EQ(again.SaveTime(), list.SaveTime());
    EXPECT_EQ(again.Stamp(), list.Stamp());
}

TEST(ConfigListFile, LoadReadsHeaderAndLines)
{
    testlists::ListFolder folder;
    struct Case
    {
        const char* what;
        std::string bytes;
        int result;
        std::vector<std::string> items;
    };
    const std::string two = "one\ttwo\nsecond\n";
    const Case cases[] = {
        {"whole", CfgBytes(2, 7, -8, 1000, 9, 10, 11, two), 1, {"one\ttwo", "second"}},
        {"last line without LF keeps all", CfgBytes(2, 7, -8, 1000, 9, 10, 11, "a\nlast"), 1, {"a", "last"}},
        {"missing line", CfgBytes(3, 7, -8, 1000, 9, 10, 11, two), 0, {"one\ttwo", "second"}},
        {"extra bytes ignored", CfgBytes(1, 7, -8, 1000, 9, 10, 11, two), 1, {"one\ttwo"}},
        {"short header", CfgBytes(0, 7, -8, 1000, 9, 10, 11, "").substr(0, 30), 0, {}},
        {"huge count", CfgBytes(0xFFFFFFFFu, 7, -8, 1000, 9, 10, 11, "x\n"), 0, {"x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileText(folder.Base("t.cfg"), c.bytes);
        CConfigList list;
        list.AddTail("stale");
        EXPECT_EQ(list.LoadList("t.cfg", 0), c.result);
        EXPECT_EQ(list.Items(), c.items);
        if (c.result == 1) {
            EXPECT_EQ(list.INT1, 7);
            EXPECT_EQ(list.INT2, -8);
            EXPECT_EQ(list.INT3, 9);
            EXPECT_EQ(list.INT4, 10);
            EXPECT_EQ(list.INT5, 11);
            EXPECT_EQ(list.SaveTime(), 1000u);
        }
    }
    CConfigList list;
    EXPECT_EQ(list.LoadList("absent.cfg", 0), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Base("absent.cfg")));
}

TEST(ConfigListFile, OldFormIsRewrittenThenLoaded)
{
    testlists::ListFolder folder;
    WriteFileText(folder.Base("old.cfg"),
                  Le32(2) + Le32(5) + Le32(static_cast<std::uint32_t>(-6)) + "first\tf\nsecond\n");
    CConfigList list;
    list.INT3 = 42;
    const auto before = static_cast<std::uint32_t>(std::time(nullptr));
    ASSERT_EQ(list.LoadList("old.cfg", 0), 1);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"first\tf", "second"}));
    EXPECT_EQ(list.INT1, 5);
    EXPECT_EQ(list.INT2, -6);
    EXPECT_EQ(list.INT3, 0);
    EXPECT_GE(list.SaveTime(), before);
    EXPECT_EQ(ReadFileText(folder.Base("old.cfg")), CfgBytes(2, 5, -6, list.SaveTime(), 0, 0, 0, "first\tf\nsecond\n"));

    // A file that cannot be converted is left untouched, and the user is told which one it is.
    WriteFileText(folder.Base("VeskMsg.def"), ReadFileText(testsupport::SourceDir() + "/data/VeskMsg.def"));
    platform::ui::testing::Reset();
    WriteFileText(folder.Base("broken.cfg"), Le32(3) + Le32(0) + Le32(0) + "only one\n");
    EXPECT_EQ(list.LoadList("broken.cfg", 0), 0);
    EXPECT_EQ(ReadFileText(folder.Base("broken.cfg")), Le32(3) + Le32(0) + Le32(0) + "only one\n");
    const auto boxes = platform::ui::testing::BoxLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Cannot convert the old list file " + folder.Base("broken.cfg") + ".");
    EXPECT_EQ(boxes[0].style & 0xFFu, 0x10u);  // an error box
    platform::ui::testing::Reset();
}

TEST(ConfigListFile, MirrorOnlyWhenItExists)
{
    testlists::ListFolder folder;
    CConfigList list;
    list.INT1 = 1;
    list.INT5 = -5;
    list.AddTail("a\tb");
    list.AddTail("");
    ASSERT_EQ(list.SaveList("remote.cfg", 0), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.Base("remote.asc")));  // never created by a save

    // An empty mirror made readable for all asks for a copy; the copy is kept to its owner like the list,
    // whose lines (the passwords some lists hold) it shows.
    WriteFileText(folder.Base("remote.asc"), "");
    std::filesystem::permissions(folder.Base("remote.asc"), std::filesystem::perms(0644));
    ASSERT_EQ(list.SaveList("remote.cfg", 0), 1);
    EXPECT_EQ(ReadFileText(folder.Base("remote.asc")),
              "Count=2\nINT1=1\nINT2=0\nINT3=0\nINT4=0\nINT5=-5\n\n[1]\na|\nb|\n|\n\n[2]\n|\n|\n");
    EXPECT_EQ(std::filesystem::status(folder.Base("remote.asc")).permissions(), std::filesystem::perms(0600));
    EXPECT_EQ(std::filesystem::status(folder.Base("remote.cfg")).permissions(), std::filesystem::perms(0600));
    EXPECT_EQ(core::MirrorName("x.cfg.cfg"), "x.asc.cfg");
    EXPECT_EQ(core::MirrorName("x.lst"), "");
}

TEST(ConfigListFile, CfgNamesLieInBasePath)
{
    testlists::ListFolder folder("base");
    CConfigList list;
    list.AddTail("x");
    ASSERT_EQ(list.SaveList("nodelist.cfg", 0), 1);
    EXPECT_TRUE(std::filesystem::exists(folder.Data("base/nodelist.cfg")));
    EXPECT_FALSE(std::filesystem::exists(folder.Data("nodelist.cfg")));
    CConfigList again;
    ASSERT_EQ(again.LoadList("NODELIST.CFG", 0), 0);  // ".cfg" is looked for as written
    ASSERT_EQ(again.LoadList("nodelist.cfg", 0), 1);
    EXPECT_EQ(again.GetAt(0), "x");

    // An absolute name is used as it is.
    testsupport::TempDir other;
    ASSERT_EQ(list.SaveList(other / "abs.cfg", 0), 1);
    EXPECT_TRUE(std::filesystem::exists(other / "abs.cfg"));
}

TEST(ConfigListFile, FailedSaveKeepsTheOldFile)
{
    testlists::ListFolder folder;
    CConfigList list;
    list.AddTail("old");
    ASSERT_EQ(list.SaveList("keep.cfg", 0), 1);
    const std::string old = ReadFileText(folder.Base("keep.cfg"));
    list.AddTail("new");
    platform::win::SetFileWriteHook([](const std::string&) { return ENOSPC; });
    const int result = list.SaveList("keep.cfg", 0);
    platform::win::SetFileWriteHook({});
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFileText(folder.Base("keep.cfg")), old);
}

}  // namespace
