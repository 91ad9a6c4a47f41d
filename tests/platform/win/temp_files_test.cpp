#include "platform/win/temp_files.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/win/file.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace pw = platform::win;

mode_t ModeOf(const std::string& path)
{
    struct stat st
    {
    };
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

TEST(PrivateFolder, IsMadeForTheUserAloneAndALooserOneIsTightened)
{
    testsupport::TempDir dir;
    const std::string folder = dir / "cache/tool";
    ASSERT_EQ(pw::MakePrivateFolder(folder), pw::FileError::None);
    EXPECT_EQ(ModeOf(folder), 0700u);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    ASSERT_EQ(pw::MakePrivateFolder(folder), pw::FileError::None);
    EXPECT_EQ(ModeOf(folder), 0700u);
}

TEST(PrivateFolder, ALinkOrAFileInItsPlaceIsRefused)
{
    testsupport::TempDir dir;
    fs::create_directories(dir / "elsewhere");
    fs::create_directory_symlink(dir / "elsewhere", dir / "linked");
    EXPECT_EQ(pw::MakePrivateFolder(dir / "linked"), pw::FileError::AccessDenied);
    EXPECT_EQ(ModeOf(dir / "elsewhere"), ModeOf(dir.Str()));  // the link's target is left alone
    testsupport::WriteFileText(dir / "plain", "x");
    EXPECT_EQ(pw::MakePrivateFolder(dir / "plain"), pw::FileError::NotDirectory);
}

TEST(UniqueFile, EachCallMakesAnotherEmptyFileOfTheOwnerOnly)
{
    testsupport::TempDir dir;
    std::string a, b;
    ASSERT_EQ(pw::CreateUniqueFile(dir.Str(), "vtl", ".tmp", a), pw::FileError::None);
    ASSERT_EQ(pw::CreateUniqueFile(dir.Str(), "vtl", ".tmp", b), pw::FileError::None);
    EXPECT_NE(a, b);
    for (const std::string& path : {a, b}) {
        SCOPED_TRACE(path);
        const std::string name = fs::path(path).filename().string();
        EXPECT_TRUE(name.starts_with("vtl") && name.ends_with(".tmp") && name.size() == 3 + 6 + 4);
        EXPECT_EQ(fs::path(path).parent_path(), dir.Path());
        EXPECT_EQ(fs::file_size(path), 0u);
        EXPECT_EQ(ModeOf(path), 0600u);
    }
    std::string none;
    EXPECT_NE(pw::CreateUniqueFile(dir / "missing", "vtl", "", none), pw::FileError::None);
    EXPECT_EQ(none, "");
}

TEST(NoFollowOpen, ALinkPlantedUnderTheNameIsNotOpened)
{
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "victim", "keep");
    fs::create_symlink(dir / "victim", dir / "fixed.name");
    pw::OpenMode mode;
    mode.access = pw::FileAccess::ReadWrite;
    mode.disposition = pw::FileDisposition::CreateAlways;
    mode.no_follow = true;
    pw::File file;
    EXPECT_NE(file.Open(dir / "fixed.name", mode), pw::FileError::None);
    EXPECT_EQ(testsupport::ReadFileText(dir / "victim"), "keep");
}

}  // namespace
