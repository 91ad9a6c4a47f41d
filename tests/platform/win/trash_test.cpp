#include "platform/win/trash.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/temp_dir.h"

namespace {

namespace pw = platform::win;
namespace fs = std::filesystem;

TEST(Trash, FilesGoToTheFreedesktopTrashWithTheirInfo)
{
    testsupport::TempDir data;
    testsupport::TempDir dir;
    setenv("XDG_DATA_HOME", data.Str().c_str(), 1);
    fs::create_directory(dir.Path() / "Out");
    fs::create_directory(dir.Path() / "Out/sub.pkt");
    testsupport::WriteFileText(dir / "Out/my mail.pkt", "1");
    testsupport::WriteFileText(dir / "Out/b.PKT", "2");
    testsupport::WriteFileText(dir / "Out/keep.txt", "3");

    ASSERT_EQ(pw::MoveToTrash(dir / "out/*.pkt", true), pw::FileError::None);
    EXPECT_TRUE(fs::exists(dir.Path() / "Out/sub.pkt"));  // files only
    EXPECT_TRUE(fs::exists(dir.Path() / "Out/keep.txt"));
    EXPECT_FALSE(fs::exists(dir.Path() / "Out/my mail.pkt"));
    EXPECT_EQ(testsupport::ReadFileText(data / "Trash/files/my mail.pkt"), "1");
    const std::string info = testsupport::ReadFileText(data / "Trash/info/my mail.pkt.trashinfo");
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=", 0), 0u);
    EXPECT_NE(info.find("/Out/my%20mail.pkt\n"), std::string::npos);
    EXPECT_NE(info.find("\nDeletionDate="), std::string::npos);

    // A second file of the same name gets a name of its own in the trash.
    testsupport::WriteFileText(dir / "Out/b.PKT", "again");
    ASSERT_EQ(pw::MoveToTrash(dir / "Out/B.pkt", false), pw::FileError::None);
    EXPECT_EQ(testsupport::ReadFileText(data / "Trash/files/b.PKT"), "2");
    EXPECT_EQ(testsupport::ReadFileText(data / "Trash/files/b.PKT.2"), "again");
    EXPECT_EQ(pw::MoveToTrash(dir / "Out/none.pkt", false), pw::FileError::NotFound);
}

}  // namespace
