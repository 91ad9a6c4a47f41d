#include "core/text/file_date.h"

#include <gtest/gtest.h>

#include <ctime>
#include <sys/stat.h>

#include "tests/support/temp_dir.h"

namespace {

std::tm LocalModified(const std::string& path)
{
    struct stat st
    {
    };
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    std::tm local{};
    localtime_r(&st.st_mtime, &local);
    return local;
}

TEST(SetFileDate, FutureDatesComeBackToToday)
{
    testsupport::TempDir dir;
    const std::string path = dir / "file.zip";
    testsupport::WriteFileText(path, "x");
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);

    // Day 31 of this month is never before today: the day becomes today's.
    ASSERT_NE(core::SetFileDate(path, 31, today.tm_mon + 1, today.tm_year + 1900, 10, 20, 31), 0);
    std::tm got = LocalModified(path);
    EXPECT_EQ(got.tm_year, today.tm_year);
    EXPECT_EQ(got.tm_mon, today.tm_mon);
    EXPECT_EQ(got.tm_mday, today.tm_mday);
    EXPECT_EQ(got.tm_hour, 10);
    EXPECT_EQ(got.tm_min, 20);
    EXPECT_EQ(got.tm_sec, 30);  // DOS times keep even seconds

    // Last year is kept as it is, with a two-digit year.
    const int last_year = (today.tm_year - 1) % 100;
    ASSERT_NE(core::SetFileDate(path, 5, 6, last_year, 1, 2, 4), 0);
    got = LocalModified(path);
    EXPECT_EQ(got.tm_year, today.tm_year - 1);
    EXPECT_EQ(got.tm_mon, 5);
    EXPECT_EQ(got.tm_mday, 5);

    // A year ahead comes back to this year; its earlier month stays.
    if (today.tm_mon > 0) {
        ASSERT_NE(core::SetFileDate(path, 1, 1, today.tm_year + 1901, 0, 0, 0), 0);
        got = LocalModified(path);
        EXPECT_EQ(got.tm_year, today.tm_year);
        EXPECT_EQ(got.tm_mon, 0);
    }
}

TEST(SetFileDate, Failures)
{
    testsupport::TempDir dir;
    EXPECT_EQ(core::SetFileDate(dir / "absent", 1, 1, 1999, 0, 0, 0), 0);
    testsupport::WriteFileText(dir / "f", "x");
    EXPECT_EQ(core::SetFileDate(dir / "f", 1, 13, 1999, 0, 0, 0), 0);  // no such DOS date
    EXPECT_EQ(core::SetFileDate(dir / "f", 32, 1, 1999, 0, 0, 0), 0);
    EXPECT_EQ(core::SetFileDate(dir / "f", 0, 1, 1999, 0, 0, 0), 0);
    EXPECT_EQ(core::SetFileDate(dir / "f", 1, 1, 1999, 24, 0, 0), 0);
    EXPECT_EQ(core::SetFileDate(dir / "f", 1, 1, 99, 0, 0, 0), 1);  // 1999
}

}  // namespace
