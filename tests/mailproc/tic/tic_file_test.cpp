// Reading TIC files: keywords, values, the description rules, and which names may name files.
#include "mailproc/tic/tic_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace {

using mailproc::ParseTicText;
using mailproc::TicFile;

TEST(TicText, KeywordsInAnyCaseValuesInTheirOwn)
{
    const TicFile tic = ParseTicText("area  Fido.Files\r\n"
                                     "AreaDesc  Files of the net\t \r\n"
                                     "File   ReadMe.Txt\r\n"
                                     "FROM 2:5020/1\n"
                                     "pw  Secret\r\n"
                                     "Crc 1a2B3c4D\r\n"
                                     "FirstTimeCheck 65F0A1B2\r\n"
                                     "Origin 2:5020/9\r\n"
                                     "Path 2:5020/1 1700000000 Tue Nov 14\r\n"
                                     "Areadescription is not AREADESC\r\n"
                                     "   Desc   indented and spaced  \r\n");
    EXPECT_EQ(tic.area, "Fido.Files");
    EXPECT_EQ(tic.area_desc, "Files of the net");
    EXPECT_EQ(tic.file, "ReadMe.Txt");
    EXPECT_EQ(tic.from, "2:5020/1");
    EXPECT_EQ(tic.password, "Secret");
    ASSERT_TRUE(tic.crc.has_value());
    EXPECT_EQ(*tic.crc, 0x1A2B3C4Du);
    ASSERT_TRUE(tic.first_check.has_value());
    EXPECT_EQ(*tic.first_check, 0x65F0A1B2);
    EXPECT_EQ(tic.description, (std::vector<std::string>{"indented and spaced"}));
}

TEST(TicText, DescriptionRules)
{
    struct Case
    {
        const char* what;
        const char* text;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"one Desc", "Desc first\r\n", {"first"}},
        {"a second Desc is passed over", "Desc first\r\nDesc second\r\n", {"first"}},
        {"LDesc lines replace Desc", "Desc short\r\nLDesc one\r\nLDesc two\r\n", {"one", "two"}},
        {"Desc after LDesc is passed over", "LDesc one\r\nDesc short\r\nLDesc two\r\n", {"one", "two"}},
        {"an empty LDesc line stays", "LDesc one\r\nLDesc\r\nLDesc three\r\n", {"one", "", "three"}},
        {"no description", "File x.zip\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParseTicText(c.text).description, c.want);
    }
}

TEST(TicText, BadNumbersAndLongLinesAreBounded)
{
    EXPECT_FALSE(ParseTicText("Crc nothex\r\n").crc.has_value());
    EXPECT_FALSE(ParseTicText("Crc 123456789\r\n").crc.has_value());  // more than 32 bits
    EXPECT_FALSE(ParseTicText("FirstTimeCheck\r\n").first_check.has_value());
    // A line is taken up to 1024 characters.
    const std::string long_line = "Desc " + std::string(2000, 'x') + "\r\n";
    const TicFile tic = ParseTicText(long_line);
    ASSERT_EQ(tic.description.size(), 1u);
    EXPECT_EQ(tic.description[0].size(), mailproc::kMaxTicLine - 5);
    // The description keeps at most its limit of lines.
    std::string many;
    for (int i = 0; i < 1000; ++i)
        many += "LDesc line\r\n";
    EXPECT_EQ(ParseTicText(many).description.size(), mailproc::kMaxTicDescriptionLines);
}

TEST(TicFile, ReadFromDiskWithEitherLineEnd)
{
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "a.tic", "Area A\r\nFile a.zip\r\nLDesc one\nLDesc two\r\n");
    TicFile tic;
    ASSERT_TRUE(mailproc::ReadTicFile(dir / "a.tic", tic));
    EXPECT_EQ(tic.area, "A");
    EXPECT_EQ(tic.description, (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(mailproc::ReadTicFile(dir / "missing.tic", tic));
    testsupport::WriteFileText(dir / "huge.tic", std::string(mailproc::kMaxTicFileSize + 1, 'x'));
    EXPECT_FALSE(mailproc::ReadTicFile(dir / "huge.tic", tic));
}

TEST(TicNames, OnlyPlainNamesNameFiles)
{
    struct Case
    {
        const char* name;
        bool plain, file;
    };
    const Case cases[] = {
        {"NODELIST.ZIP", true, true}, {"long name with blanks.tar.gz", true, true},
        {"", false, false},           {".", false, false},
        {"..", false, false},         {"../x", false, false},
        {"..\\..\\x", false, false},  {"a..b", false, false},
        {"sub/x", false, false},      {"sub\\x", false, false},
        {"C:x", false, false},        {"tab\there", false, false},
        {"del\x7f", false, false},    {"FILES.BBS", true, false},
        {"files.bak", true, false},   {"files.bbs.zip", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mailproc::IsPlainTicName(c.name), c.plain);
        EXPECT_EQ(mailproc::IsTicFileName(c.name), c.file);
    }
    EXPECT_EQ(mailproc::WithoutControlChars("a\tb\rc\nd\x01\x7f"
                                            "e \xe4"),
              "abcde \xe4");
}

}  // namespace
