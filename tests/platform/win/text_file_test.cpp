#include "platform/win/text_file.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

namespace pw = platform::win;

TEST(TextFile, ReadersStripCrAndTakeALastLineWithoutEnd)
{
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "lang.def", "one\r\ntwo\n\r\nlast");
    std::vector<std::string> lines;
    ASSERT_EQ(pw::ReadTextLines(dir / "LANG.DEF", lines), pw::FileError::None);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "last"}));
    EXPECT_EQ(pw::ReadTextLines(dir / "missing.def", lines), pw::FileError::NotFound);
}

TEST(TextFile, LongLinesComeInPieces)
{
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "map", "abcdefgh\nxy\n");
    pw::TextReader r;
    ASSERT_EQ(r.Open(dir / "map"), pw::FileError::None);
    std::string line;
    std::vector<std::string> pieces;
    while (r.ReadLine(line, 3))
        pieces.push_back(line);
    EXPECT_EQ(pieces, (std::vector<std::string>{"abc", "def", "gh", "xy"}));
}

TEST(TextFile, WritersChooseTheLineEnd)
{
    testsupport::TempDir dir;
    ASSERT_EQ(pw::WriteTextLines(dir / "a.asc", {"x", "y"}, pw::LineEnd::CrLf), pw::FileError::None);
    EXPECT_EQ(testsupport::ReadFileText(dir / "a.asc"), "x\r\ny\r\n");
    ASSERT_EQ(pw::AppendText(dir / "A.ASC", "z\n"), pw::FileError::None);
    EXPECT_EQ(testsupport::ReadFileText(dir / "a.asc"), "x\r\ny\r\nz\n");
}

}  // namespace
