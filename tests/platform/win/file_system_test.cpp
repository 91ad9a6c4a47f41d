#include "platform/win/file_system.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/win/file.h"
#include "tests/support/temp_dir.h"

namespace {

namespace pw = platform::win;
namespace fs = std::filesystem;

TEST(FileSystem, CopyKeepsTimeAndReplacesOnlyWhenAllowed)
{
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "AREAS.WWD", "new");
    ASSERT_EQ(pw::SetFileTimes(dir / "areas.wwd", 1000000000, 1200000000), pw::FileError::None);
    testsupport::WriteFileText(dir / "areass.wwd", "old");

    EXPECT_EQ(pw::CopyFile(dir / "areas.wwd", dir / "AREASS.WWD", true), pw::FileError::AlreadyExists);
    EXPECT_EQ(testsupport::ReadFileText(dir / "areass.wwd"), "old");
    ASSERT_EQ(pw::CopyFile(dir / "areas.wwd", dir / "AREASS.WWD", false), pw::FileError::None);
    EXPECT_EQ(testsupport::ReadFileText(dir / "areass.wwd"), "new");  // the existing file, in its own case
    pw::FileInfo info;
    ASSERT_EQ(pw::GetFileInfo(dir / "areass.wwd", info), pw::FileError::None);
    EXPECT_EQ(info.modified, 1200000000);
    EXPECT_EQ(info.size, 3u);
    EXPECT_EQ(pw::CopyFile(dir / "missing", dir / "x", false), pw::FileError::NotFound);
    EXPECT_EQ(fs::directory_iterator(dir.Path()) == fs::directory_iterator(), false);
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path()))
        ++count;
    EXPECT_EQ(count, 2u);  // no temporary file left behind
}

TEST(FileSystem, RenameDeleteAndFolders)
{
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "a.tmp", "a");
    testsupport::WriteFileText(dir / "b.pkt", "b");
    EXPECT_EQ(pw::RenameFile(dir / "A.TMP", dir / "b.pkt", pw::RenameMode::FailIfExists), pw::FileError::AlreadyExists);
    ASSERT_EQ(pw::RenameFile(dir / "A.TMP", dir / "b.pkt", pw::RenameMode::ReplaceExisting), pw::FileError::None);
    EXPECT_EQ(testsupport::ReadFileText(dir / "b.pkt"), "a");
    EXPECT_FALSE(pw::PathExists(dir / "a.tmp"));

    ASSERT_EQ(pw::CreateDirectoryPath(dir / "One\\Two/Three"), pw::FileError::None);
    EXPECT_EQ(pw::CreateDirectoryPath(dir / "one/two"), pw::FileError::None);
    EXPECT_TRUE(pw::IsDirectory(dir / "ONE/TWO/THREE"));
    EXPECT_EQ(pw::CreateDirectory(dir / "one"), pw::FileError::AlreadyExists);
    EXPECT_EQ(pw::RemoveDirectory(dir / "one"), pw::FileError::DirectoryNotEmpty);
    EXPECT_EQ(pw::DeleteFile(dir / "one"), pw::FileError::IsDirectory);
    EXPECT_EQ(pw::DeleteFile(dir / "B.PKT"), pw::FileError::None);
    EXPECT_EQ(pw::DeleteFile(dir / "b.pkt"), pw::FileError::NotFound);
}

TEST(FileSystem, AtomicWriteKeepsPermissions)
{
    testsupport::TempDir dir;
    ASSERT_EQ(pw::WriteFileAtomically(dir / "vesk.ini", "a=1\n", true), pw::FileError::None);
    EXPECT_EQ(fs::status(dir.Path() / "vesk.ini").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(dir.Path() / "vesk.ini", fs::perms::owner_all);
    ASSERT_EQ(pw::WriteFileAtomically(dir / "VESK.INI", "a=2\n", false), pw::FileError::None);
    EXPECT_EQ(fs::status(dir.Path() / "vesk.ini").permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(testsupport::ReadFileText(dir / "vesk.ini"), "a=2\n");

    // A failing write leaves the old file.
    pw::SetFileWriteHook([](const std::string&) { return ENOSPC; });
    EXPECT_EQ(pw::WriteFileAtomically(dir / "vesk.ini", "a=3\n", false), pw::FileError::DiskFull);
    pw::SetFileWriteHook(nullptr);
    EXPECT_EQ(testsupport::ReadFileText(dir / "vesk.ini"), "a=2\n");
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path()))
        ++count;
    EXPECT_EQ(count, 1u);
}

TEST(FileSystem, ProgramAndCurrentDirectory)
{
    EXPECT_EQ(pw::ProgramDirectory(), fs::read_symlink("/proc/self/exe").parent_path().string());
    testsupport::TempDir dir;
    const std::string before = pw::GetCurrentDirectory();
    ASSERT_TRUE(pw::SetCurrentDirectory(dir.Str()));
    EXPECT_EQ(pw::GetCurrentDirectory(), fs::canonical(dir.Path()).string());
    ASSERT_TRUE(pw::SetCurrentDirectory(before));
}

}  // namespace
