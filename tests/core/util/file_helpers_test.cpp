#include "core/util/file_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/win/file.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(ShortenFileNames, RoundTripKeepsNamesWithBlanksAndCase)
{
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "Long Name With Blanks.txt", "1");
    testsupport::WriteFileText(dir / "archive.tar.gz", "2");
    testsupport::WriteFileText(dir / "00000001.lst", "a file of the user's");  // bears a short name already

    std::vector<std::string> map;
    ASSERT_EQ(core::ShortenFileNames(dir.Str(), {"Long Name With Blanks.txt\t123", "archive.tar.gz"}, map), 1);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0], dir / "Long Name With Blanks.txt" + "\t" + dir / "00000000.lst");
    EXPECT_EQ(map[1], dir / "archive.tar.gz" + "\t" + dir / "00000002.lst");  // 00000001.lst is skipped over
    EXPECT_EQ(testsupport::ReadFileText(dir / "00000000.lst"), "1");
    EXPECT_EQ(testsupport::ReadFileText(dir / "00000001.lst"), "a file of the user's");
    EXPECT_EQ(testsupport::ReadFileText(dir / "long2shr.inf"), map[0] + "\n" + map[1] + "\n");

    // A second shortening before the restore is refused.
    std::vector<std::string> again;
    EXPECT_EQ(core::ShortenFileNames(dir.Str(), {"archive.tar.gz"}, again), 0);

    ASSERT_EQ(core::RestoreLongFileNames(dir.Str()), 1);
    EXPECT_EQ(testsupport::ReadFileText(dir / "Long Name With Blanks.txt"), "1");
    EXPECT_EQ(testsupport::ReadFileText(dir / "archive.tar.gz"), "2");
    EXPECT_EQ(testsupport::ReadFileText(dir / "00000001.lst"), "a file of the user's");
    EXPECT_FALSE(fs::exists(dir.Path() / "long2shr.inf"));
    EXPECT_FALSE(fs::exists(dir.Path() / "00000000.lst"));
}

TEST(ShortenFileNames, FailedMapGivesTheNamesBack)
{
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "long name.pkt", "x");
    platform::win::SetFileWriteHook(
        [](const std::string& p) { return p.find("long2shr") != std::string::npos ? ENOSPC : 0; });
    std::vector<std::string> map;
    EXPECT_EQ(core::ShortenFileNames(dir.Str(), {"long name.pkt"}, map), 0);
    platform::win::SetFileWriteHook(nullptr);
    EXPECT_TRUE(fs::exists(dir.Path() / "long name.pkt"));
    EXPECT_FALSE(fs::exists(dir.Path() / "00000000.lst"));
    EXPECT_FALSE(fs::exists(dir.Path() / "long2shr.inf"));
}

TEST(RestoreLongFileNames, WithoutMapNothingChanges)
{
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "00000000.lst", "x");
    EXPECT_EQ(core::RestoreLongFileNames(dir.Str()), 1);
    EXPECT_TRUE(fs::exists(dir.Path() / "00000000.lst"));
}

TEST(RestoreLongFileNames, OldMapsOfBlankSeparatedWordsStillWork)
{
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "00000000.lst", "x");
    testsupport::WriteFileText(dir / "long2shr.inf", dir / "LONGNAME.HTML" + " " + dir / "00000000.lst" + "\r\n");
    EXPECT_EQ(core::RestoreLongFileNames(dir.Str()), 1);
    EXPECT_TRUE(fs::exists(dir.Path() / "LONGNAME.HTML"));
}

TEST(RestoreLongFileNames, NoRenamingLeavesTheFolder)
{
    testsupport::TempDir dir;
    // Lines of a folder with a long name and a long file name run past 500 bytes.
    const std::string in = dir / std::string(200, 'f');
    fs::create_directories(in);
    testsupport::WriteFileText(in + "/00000000.lst", "a");
    testsupport::WriteFileText(in + "/00000001.lst", "b");
    testsupport::WriteFileText(in + "/00000002.lst", "c");
    const std::string long_name(250, 'n');
    testsupport::WriteFileText(in + "/long2shr.inf",
                               in + "/../escaped.pkt\t" + in + "/00000000.lst\n" +         // out of the folder
                                   in + "/kept.pkt\t" + dir / "elsewhere.lst" + "\n" +     // a short file elsewhere
                                   in + "/" + long_name + "\t" + in + "/00000001.lst\n" +  // a long line whole
                                   in + "/back.pkt\t" + in + "/00000002.lst\n");
    testsupport::WriteFileText(dir / "elsewhere.lst", "d");
    EXPECT_EQ(core::RestoreLongFileNames(in), 1);
    EXPECT_FALSE(fs::exists(dir.Path() / "escaped.pkt"));
    EXPECT_TRUE(fs::exists(in + "/00000000.lst"));
    EXPECT_TRUE(fs::exists(dir.Path() / "elsewhere.lst"));
    EXPECT_FALSE(fs::exists(in + "/kept.pkt"));
    EXPECT_EQ(testsupport::ReadFileText(in + "/" + long_name), "b");
    EXPECT_EQ(testsupport::ReadFileText(in + "/back.pkt"), "c");

    // Names with a folder part are not shortened.
    testsupport::WriteFileText(dir / "outside.pkt", "e");
    std::vector<std::string> map;
    ASSERT_EQ(core::ShortenFileNames(in, {"../outside.pkt"}, map), 1);
    EXPECT_TRUE(map.empty());
    EXPECT_TRUE(fs::exists(dir.Path() / "outside.pkt"));
    EXPECT_EQ(core::RestoreLongFileNames(in), 1);
}

TEST(RemoveFiles, MasksFilesAndFolders)
{
    testsupport::TempDir dir;
    fs::create_directory(dir.Path() / "Temp");
    fs::create_directory(dir.Path() / "Temp/sub");
    testsupport::WriteFileText(dir / "Temp/a.pkt", "");
    testsupport::WriteFileText(dir / "Temp/B.PKT", "");
    testsupport::WriteFileText(dir / "Temp/c.txt", "");
    core::RemoveFiles(dir / "temp/*.pkt", false);
    EXPECT_FALSE(fs::exists(dir.Path() / "Temp/a.pkt"));
    EXPECT_FALSE(fs::exists(dir.Path() / "Temp/B.PKT"));
    EXPECT_TRUE(fs::exists(dir.Path() / "Temp/c.txt"));  // folder not empty: it stays
    core::RemoveFiles(dir / "Temp/sub/*.*", false);
    EXPECT_FALSE(fs::exists(dir.Path() / "Temp/sub"));  // the mask's folder goes once empty
    core::RemoveFiles(dir / "TEMP/C.TXT", true);
    EXPECT_FALSE(fs::exists(dir.Path() / "Temp/c.txt"));
    core::RemoveFiles("", false);

    EXPECT_EQ(core::DeleteConfigFile(dir / "missing.cfg"), 1);
    testsupport::WriteFileText(dir / "list.cfg", "");
    EXPECT_EQ(core::DeleteConfigFile(dir / "LIST.CFG"), 1);
    EXPECT_FALSE(fs::exists(dir.Path() / "list.cfg"));
}

TEST(RemoveFiles, RecycleOptionUsesTheTrash)
{
    testsupport::TempDir data;
    testsupport::TempDir dir;
    setenv("XDG_DATA_HOME", data.Str().c_str(), 1);
    testsupport::WriteFileText(dir / "gone.pkt", "x");
    core::SetRecycleOption(true);
    core::RemoveFiles(dir / "*.pkt", true);
    core::SetRecycleOption(false);
    EXPECT_FALSE(fs::exists(dir.Path() / "gone.pkt"));
    EXPECT_TRUE(fs::exists(data.Path() / "Trash/files/gone.pkt"));
}

}  // namespace
