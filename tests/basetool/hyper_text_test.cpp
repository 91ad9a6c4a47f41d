#include "basetool/hyper_text.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "basetool/tool_routines.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace basetool;

TEST(HyperText, Searches)
{
    struct Case
    {
        const char* what;
        int got, want;
    };
    const Case cases[] = {
        {"wildcard from 1", HyperFind("abcde", "b?d", 1), 2},
        {"negative start folds ASCII case", HyperFind("abcde", "B?D", -1), 2},
        {"positive start keeps case", HyperFind("abcde", "B?D", 1), 0},
        {"start behind the match", HyperFind("abcde", "b?d", 3), 0},
        {"start 0", HyperFind("abcde", "b?d", 0), 0},
        {"start beyond the text", HyperFind("abcde", "e", 6), 0},
        {"last byte", HyperFind("abcde", "e", 5), 5},
        {"empty pattern", HyperFind("abcde", "", 1), 0},
        {"empty text", HyperFind("", "a", 1), 0},
        {"Cyrillic of CP866 never folds", HyperFind("\xA0\xA1", "\x80\x81", -1), 0},
        {"exact", HyperFindExact("a?cabc", "abc", 1), 4},
        {"exact takes '?' as itself", HyperFindExact("a?cabc", "a?c", 1), 1},
        {"exact from 2", HyperFindExact("abcabc", "abc", 2), 4},
        {"exact start 0", HyperFindExact("abc", "abc", 0), 0},
        {"back from the end", HyperFindBack("abab", "ab", 0), 3},
        {"back ending at 3", HyperFindBack("abab", "ab", 3), 1},
        {"back ending at 1", HyperFindBack("abab", "ab", 1), 0},
        {"back folding case", HyperFindBack("abAB", "ab", -4), 3},
        {"back with wildcard", HyperFindBack("axbayb", "a?b", 0), 4},
        {"back beyond the text", HyperFindBack("abab", "ab", 5), 0},
        {"char", HyperFindChar("a,b,c", ',', 1), 2},
        {"char from its own place", HyperFindChar("a,b,c", ',', 4), 4},
        {"char start 0", HyperFindChar("a,b,c", ',', 0), 0},
        {"char beyond", HyperFindChar("a,b,c", ',', 6), 0},
        {"count", HyperCountChar("a,b,,c,", ',', 1), 4},
        {"count from 5", HyperCountChar("a,b,,c,", ',', 5), 2},
        {"count of an upper-half byte", HyperCountChar("\xE0x\xE0", 0xE0, 1), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(HyperText, TrimAndFolders)
{
    EXPECT_EQ(HyperTrimRight("abc   ", ' '), "abc");
    EXPECT_EQ(HyperTrimRight("   ", ' '), "");
    EXPECT_EQ(HyperTrimRight("a\xFF\xFF", 0xFF), "a");
    std::string folder = "/tmp/TEMP  ";
    HyperNormalizeDir(folder);
    EXPECT_EQ(folder, "/tmp/TEMP/");
}

TEST(HyperText, TemporaryNamesAreNewFilesInThePrivateFolder)
{
    testsupport::TempDir dir;
    SetTempDir(dir / "cache/vesktool");
    const std::string folder = HyperGetTempPath();
    EXPECT_EQ(folder, dir / "cache/vesktool" + "/");
    const std::string a = HyperGetTempFileName(folder, "vtl"), b = HyperGetTempFileName(folder, "vtl");
    EXPECT_NE(a, b);
    EXPECT_TRUE(std::filesystem::is_regular_file(a));
    EXPECT_TRUE(std::filesystem::path(a).filename().string().starts_with("vtl"));
    EXPECT_EQ(HyperGetTempFileName(dir / "missing", "vtl"), "");
    SetTempDir({});
    EXPECT_EQ(HyperGetTempPath(), "");
}

}  // namespace
