// Text lists and plain line files of the config list.

#include "core/config/config_list.h"

#include <gtest/gtest.h>

#include "platform/win/code_page.h"
#include "tests/support/temp_dir.h"

namespace {

using core::CConfigList;
using testsupport::ReadFileText;
using testsupport::WriteFileText;

TEST(ConfigListText, LoadTextListSkipsCommentsAndSplitsAtTheSeparator)
{
    testsupport::TempDir dir;
    WriteFileText(dir / "Cities.def", "; comment\r\nMoscow,495\r\n\r\n  ;not a comment\nBerlin,30,x\nlast,1");
    CConfigList list;
    ASSERT_EQ(list.LoadTextList(dir / "Cities.def", 0, ','), 1);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"Moscow\t495", "  ;not a comment", "Berlin\t30\tx", "last\t1"}));
    ASSERT_EQ(list.LoadTextLines(dir / "Cities.def", 0), 1);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"Moscow,495", "  ;not a comment", "Berlin,30,x", "last,1"}));
    EXPECT_EQ(list.LoadTextList(dir / "absent.def", 0, ','), 0);
    EXPECT_TRUE(list.IsEmpty());

    const std::string long_line(3000, 'z');  // longer lines than a fixed buffer held stay whole
    WriteFileText(dir / "long.def", long_line + "\n");
    ASSERT_EQ(list.LoadTextList(dir / "long.def", 0, '\t'), 1);
    EXPECT_EQ(list.Items(), std::vector<std::string>{long_line});
}

TEST(ConfigListText, SaveTextListRoundTrip)
{
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    testsupport::TempDir dir;
    CConfigList list;
    list.AddTail("mfg\tmit freundlichen Gruessen");
    list.AddTail("\xCF\xF0\xE8\tx");
    list.SaveTextList(dir / "TextRepl.def", -1, '|');
    EXPECT_EQ(ReadFileText(dir / "TextRepl.def"), "mfg|mit freundlichen Gruessen\n\x8F\xE0\xA8|x\n");
    CConfigList back;
    ASSERT_EQ(back.LoadTextList(dir / "TextRepl.def", 1, '|'), 1);
    EXPECT_EQ(back.Items(), list.Items());
    list.SaveTextList(dir / "no/such/folder/x.def", 0, '\t');  // nothing happens
}

TEST(ConfigListText, ReadAndWriteLines)
{
    testsupport::TempDir dir;
    WriteFileText(dir / "script.vks", "; kept\r\n\r\nline two\nend");
    CConfigList list;
    ASSERT_EQ(list.ReadLines(dir / "script.vks"), 1);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"; kept", "", "line two", "end"}));
    EXPECT_EQ(list.ReadLines(dir / "absent.vks"), 0);
    EXPECT_EQ(list.GetCount(), 4);  // left as it was
    ASSERT_EQ(list.WriteLines(dir / "out.vks"), 1);
    EXPECT_EQ(ReadFileText(dir / "out.vks"), "; kept\n\nline two\nend\n");
    EXPECT_EQ(list.WriteLines(dir / "no/such/out.vks"), 0);
}

}  // namespace
