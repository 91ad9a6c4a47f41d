// Whole folders: the plain files below one (links never followed), removing a tree, syncing a folder.
#include "platform/win/folder_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace pw = platform::win;

TEST(FolderTree, PlainFilesBelowAFolderWithoutLinks)
{
    testsupport::TempDir dir;
    const std::string top = dir / "top";
    fs::create_directories(top + "/a/b/c");
    testsupport::WriteFileText(top + "/one.pkt", "1");
    testsupport::WriteFileText(top + "/a/b/two.pkt", "2");
    testsupport::WriteFileText(top + "/a/b/c/three.pkt", "3");
    testsupport::WriteFileText(dir / "outside.pkt", "x");
    fs::create_symlink(dir / "outside.pkt", top + "/link.pkt");
    fs::create_directory_symlink(dir.Path(), top + "/a/up");

    auto files = pw::ListPlainFiles(top, 8);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{top + "/a/b/c/three.pkt", top + "/a/b/two.pkt", top + "/one.pkt"}));
    files = pw::ListPlainFiles(top, 1);  // one level of folders below the top
    EXPECT_EQ(files, std::vector<std::string>{top + "/one.pkt"});
    EXPECT_TRUE(pw::ListPlainFiles(dir / "missing", 8).empty());

    EXPECT_EQ(pw::SyncFolder(top), pw::FileError::None);
    EXPECT_NE(pw::SyncFolder(dir / "missing"), pw::FileError::None);
    EXPECT_EQ(pw::RemoveFolderTree(top), pw::FileError::None);
    EXPECT_FALSE(fs::exists(top));
    EXPECT_TRUE(fs::exists(dir / "outside.pkt"));  // the link went, not what it named
    EXPECT_EQ(pw::RemoveFolderTree(top), pw::FileError::None);
}

}  // namespace
