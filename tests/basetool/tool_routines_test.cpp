#include "basetool/tool_routines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "basetool/fido_address_text.h"
#include "basetool/tool_time.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace basetool;

TEST(ToolAddress, Parts)
{
    struct Case
    {
        const char* text;
        bool ok;
        int zone, net, node, point;
        const char* formatted;  // or the part refused
    };
    const Case cases[] = {
        {"1:234/56.7", true, 1, 234, 56, 7, "1:234/56.7"},
        {"1:234/56.0", true, 1, 234, 56, 0, "1:234/56"},
        {"234/56", true, 0, 234, 56, 0, "0:234/56"},
        {"56", true, 0, 0, 56, 0, "0:0/56"},
        {"2:5020/1.65535", true, 2, 5020, 1, 65535, "2:5020/1.65535"},
        {"1:2x4/56", false, 0, 0, 0, 0, "2x4"},
        {"1:234/", false, 0, 0, 0, 0, ""},
        {"1:234/56.70000", false, 0, 0, 0, 0, "70000"},  // a part is 16 bits
        {":234/56", false, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ParsedAddress a;
        std::string bad;
        ASSERT_EQ(FormatAddress(c.text, a, &bad), c.ok);
        if (!c.ok) {
            EXPECT_EQ(bad, c.formatted);
            continue;
        }
        EXPECT_EQ(a.text, c.formatted);
        EXPECT_EQ(std::vector<int>({a.zone, a.net, a.node, a.point}),
                  std::vector<int>({c.zone, c.net, c.node, c.point}));
    }
}

TEST(ToolAddress, Validity)
{
    for (const char* valid : {"1:234/56.7", "234/56", "56", "1:234/56", "2:5020/1234.", "0:0/0"}) {
        SCOPED_TRACE(valid);
        EXPECT_TRUE(IsValidAddress(valid));
    }
    for (const char* invalid : {"", ":234/56", "1:2x4/56", "1:234/56.7.8", "a", "1::2/3", "1:2/3/4", " 1:2/3"}) {
        SCOPED_TRACE(invalid);
        EXPECT_FALSE(IsValidAddress(invalid));
    }
}

TEST(ToolRoutines, StatusLettersByTheFirstBitInTheirOrder)
{
    const std::pair<std::uint32_t, char> cases[] = {
        {0x0081, 'D'}, {0x0088, 'A'}, {0, ' '},      {0x0400 | 0x0080, 'F'}, {0x1000 | 0x0200, 'B'},
        {0x0240, '2'}, {0x0060, 'S'}, {0x0028, 'P'}, {0x0008, 'x'},          {0x0802, ' '},
    };
    for (const auto& [status, letter] : cases) {
        SCOPED_TRACE(status);
        EXPECT_EQ(StatusLetter(status), letter);
    }
}

TEST(ToolRoutines, HexadecimalText)
{
    const std::pair<const char*, std::int32_t> cases[] = {
        {"1A", 26}, {"$1A", 26}, {"1a", 26},       {"G1", 0},        {"1$A", 0},
        {"", 0},    {"$", 0},    {"FFFFFFFF", -1}, {"100000000", 0},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(HexToInt(text), value);
    }
    EXPECT_EQ(IntToHexStr(26, 4), "001A");
    EXPECT_EQ(IntToHexStr(0, 1), "0");
    EXPECT_EQ(IntToHexStr(0xDEADBEEF, 2), "DEADBEEF");
}

TEST(ToolRoutines, FolderNames)
{
    EXPECT_EQ(AddBackslash("/home/point/vesk  "), "/home/point/vesk/");
    EXPECT_EQ(AddBackslash("/home/point/vesk/"), "/home/point/vesk/");
    EXPECT_EQ(AddBackslash("C:\\VESK\\"), "C:\\VESK\\");  // a stored Windows path keeps its separator
    // No folder does not become the root folder.
    EXPECT_EQ(AddBackslash(""), "");
    EXPECT_EQ(AddBackslash("   "), "");
    EXPECT_EQ(ExpandFileName("/a/b/../c/./d.wwd"), "/a/c/d.wwd");
    EXPECT_EQ(ExpandFileName("/.."), "/");
}

TEST(ToolRoutines, TheTemporaryFolderIsTheUsersAlone)
{
    testsupport::TempDir dir;
    SetTempDir(dir / "cache/vesktool");
    EXPECT_EQ(GetTempDir(), dir / "cache/vesktool/");
    struct stat st
    {
    };
    ASSERT_EQ(::lstat((dir / "cache/vesktool").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A link in its place is refused, so nothing the link leads to is used.
    std::filesystem::remove(dir / "cache/vesktool");
    std::filesystem::create_directory_symlink(dir.Path(), dir / "cache/vesktool");
    EXPECT_EQ(GetTempDir(), "");
    SetTempDir({});
}

TEST(ToolRoutines, AreaTagOfATextFile)
{
    testsupport::TempDir dir;
    std::string bytes(278, '\0');
    bytes.replace(20, 19, "A.VERY.LONG.ECHO.TA");
    testsupport::WriteFileText(dir / "00000002.mes", bytes);
    EXPECT_EQ(ReadMesAreaName(dir / "00000002.mes"), "A.VERY.LONG.ECHO.TA");
    testsupport::WriteFileText(dir / "short.mes", std::string(24, '\0').replace(20, 4, "AB\tC"));
    EXPECT_EQ(ReadMesAreaName(dir / "short.mes"), "AB!C");  // what a short file lacks reads as NULs
    EXPECT_EQ(ReadMesAreaName(dir / "missing.mes"), "");
}

TEST(ToolRoutines, VersionIsMajorDotMinor)
{
    const std::string v = GetExeVersion();
    ASSERT_NE(v.find('.'), std::string::npos);
    EXPECT_EQ(v, std::to_string(std::stoi(v)) + "." + v.substr(v.find('.') + 1));
}

TEST(ToolTime, UnixAndDateTime)
{
    EXPECT_DOUBLE_EQ(UnixToDateTime(0), 25569.0);
    EXPECT_EQ(ShortDateText(UnixToDateTime(0)) + " " + LongTimeText(UnixToDateTime(0)), "01.01.1970 00:00:00");
    EXPECT_EQ(DateTimeToUnix(EncodeDateTime(1970, 1, 2, 0, 0, 0)), 86400);
    EXPECT_EQ(DateTimeToUnix(25569.5), 43200);
    EXPECT_EQ(DateTimeToUnix(25568.75), -21600);  // toward zero before 1970
    // Whole seconds come back as they were, whatever the fraction's rounding.
    for (std::int64_t s : {1LL, 59LL, 86399LL, 1700000001LL, 2147483647LL, -2147483647LL}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(DateTimeToUnix(UnixToDateTime(s)), s);
    }
    for (std::int64_t s = 1600000000; s < 1600000000 + 200000; s += 997) {
        const DateTimeParts p = DecodeDateTime(UnixToDateTime(s));
        ASSERT_EQ(DateTimeToUnix(EncodeDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second)), s) << s;
    }
    EXPECT_EQ(ShortDateText(EncodeDateTime(2024, 2, 29, 23, 59, 58)), "29.02.2024");
    EXPECT_EQ(LongTimeText(EncodeDateTime(2024, 2, 29, 23, 59, 58)), "23:59:58");
}

TEST(ToolTime, DateTexts)
{
    struct Case
    {
        const char* text;
        bool ok;
        std::int64_t unix_time;
    };
    const Case cases[] = {
        {"01.01.1970", true, 0},
        {"02.01.1970 00:00:01", true, 86401},
        {"14.11.2023 22:13", true, 1700000000 - 20},
        {"29.02.2023", false, 0},  // no such day
        {"1.1.1970", false, 0},
        {"01/01/1970", false, 0},  // a locale's form is not taken
        {"01.01.1970 24:00", false, 0},
        {"01.01.197000:00", false, 0},
        {"01.01.1970 12:00:00 x", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double t = 0;
        ASSERT_EQ(ParseDateTimeText(c.text, t), c.ok);
        if (c.ok) {
            EXPECT_EQ(DateTimeToUnix(t), c.unix_time);
        }
    }
}

}  // namespace
