// The config list as a directory lister.

#include "core/config/config_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using core::CConfigList;

std::vector<std::string> Sorted(const CConfigList& list)
{
    std::vector<std::string> v = list.Items();
    std::sort(v.begin(), v.end());
    return v;
}

TEST(ConfigListDirs, ListsFoldersAndFiles)
{
    testsupport::TempDir dir;
    fs::create_directories(dir.Path() / "2_5020_1");
    fs::create_directories(dir.Path() / "2_5020_2");
    testsupport::WriteFileText(dir / "a.PKT", "x");
    testsupport::WriteFileText(dir / "b.pkt", "x");
    testsupport::WriteFileText(dir / "c.txt", "x");
    CConfigList list;
    EXPECT_EQ(list.ListSubdirectories(dir.Str()), 2);
    EXPECT_EQ(Sorted(list), (std::vector<std::string>{"2_5020_1", "2_5020_2"}));
    EXPECT_EQ(list.ListFiles(dir / "*.pkt"), 2);  // masks match without regard to case
    EXPECT_EQ(Sorted(list), (std::vector<std::string>{"a.PKT", "b.pkt"}));
    EXPECT_EQ(list.ListFiles(dir / "*.*"), 3);
    EXPECT_EQ(list.ListFiles(dir / "none/*.*"), 0);
}

TEST(ConfigListDirs, RemovesEmptyFoldersOnly)
{
    testsupport::TempDir dir;
    fs::create_directories(dir.Path() / "empty/sub");
    fs::create_directories(dir.Path() / "full/sub");
    fs::create_directories(dir.Path() / "fullsub/sub");
    testsupport::WriteFileText(dir / "full/mail.pkt", "x");
    testsupport::WriteFileText(dir / "fullsub/sub/mail.pkt", "x");
    CConfigList list;
    list.ListSubdirectories(dir.Str());
    list.RemoveEmptyDirectories(dir.Str());
    EXPECT_FALSE(fs::exists(dir.Path() / "empty"));
    EXPECT_TRUE(fs::exists(dir.Path() / "full/mail.pkt"));
    EXPECT_FALSE(fs::exists(dir.Path() / "full/sub"));
    EXPECT_TRUE(fs::exists(dir.Path() / "fullsub/sub/mail.pkt"));
}

TEST(ConfigListDirs, AppendFileInfo)
{
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "big.zip", std::string(12345, 'x'));
    // 15 March 2024, noon local time.
    std::tm when{};
    when.tm_year = 124;
    when.tm_mon = 2;
    when.tm_mday = 15;
    when.tm_hour = 12;
    when.tm_isdst = -1;
    const std::time_t t = std::mktime(&when);
    fs::last_write_time(dir.Path() / "big.zip",
                        fs::file_time_type::clock::now() +
                            (std::chrono::system_clock::from_time_t(t) - std::chrono::system_clock::now()));
    CConfigList list;
    list.AddTail("big.zip");
    list.AddTail("gone.zip");
    EXPECT_EQ(list.AppendFileInfo(dir.Str()), 1);
    EXPECT_EQ(list.GetAt(0), "big.zip\t,15 Mar 24,\t12K");
    EXPECT_EQ(list.GetAt(1), "gone.zip\t,,");
}

}  // namespace
