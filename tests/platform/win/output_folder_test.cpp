#include "platform/win/output_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/win/file.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace pw = platform::win;

const pw::OpenMode kCreate{
    .access = pw::FileAccess::Write, .share = pw::FileShare::None, .disposition = pw::FileDisposition::CreateAlways};

// Every test runs with the system's one-call resolution and with the walk of one name at a time.
class OutputFolderTest : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override { pw::SetOpenBeneathInOneCallForTests(GetParam()); }
    void TearDown() override { pw::SetOpenBeneathInOneCallForTests(true); }

    testsupport::TempDir m_dir;
};

INSTANTIATE_TEST_SUITE_P(Resolution, OutputFolderTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "OneCall" : "Walk"; });

TEST_P(OutputFolderTest, MakesFoldersAndFilesBelowInTheCaseThatIsThere)
{
    fs::create_directories(m_dir.Path() / "in" / "Mail");
    pw::OutputFolder out;
    ASSERT_EQ(out.Open(m_dir / "in"), pw::FileError::None);
    EXPECT_EQ(out.SystemName(), m_dir / "in");
    pw::File f;
    // A missing folder on the way is told, and made on request; an existing one is found in any case.
    EXPECT_EQ(out.OpenFile("MAIL\\new\\a.pkt", kCreate, f), pw::FileError::PathNotFound);
    ASSERT_EQ(out.MakeFolders("MAIL\\new\\"), pw::FileError::None);
    ASSERT_EQ(out.OpenFile("mail/NEW/a.pkt", kCreate, f), pw::FileError::None);
    EXPECT_EQ(f.SystemName(), m_dir / "in/Mail/new/a.pkt");
    ASSERT_EQ(f.Write("data"), pw::FileError::None);
    f.Close();
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "in/Mail/new/a.pkt"), "data");
    EXPECT_EQ(out.MakeFolders("Mail/new"), pw::FileError::None);  // all there already
}

TEST_P(OutputFolderTest, NothingIsReachedThroughALinkOrOutside)
{
    const fs::path outside = m_dir.Path() / "outside";
    fs::create_directories(outside / "deep");
    fs::create_directories(m_dir.Path() / "in" / "real");
    fs::create_directory_symlink(outside, m_dir.Path() / "in" / "sub");
    fs::create_directory_symlink("real", m_dir.Path() / "in" / "inner");  // even one that stays inside
    fs::create_symlink(outside / "victim.pkt", m_dir.Path() / "in" / "victim.pkt");
    pw::OutputFolder out;
    ASSERT_EQ(out.Open(m_dir / "in"), pw::FileError::None);
    for (const char* name : {"sub/x.pkt", "SUB/x.pkt", "sub/deep/x.pkt", "inner/x.pkt", "victim.pkt", "../x.pkt",
                             "real/../../x.pkt", "/x.pkt"}) {
        SCOPED_TRACE(name);
        pw::File f;
        EXPECT_NE(out.OpenFile(name, kCreate, f), pw::FileError::None);
        EXPECT_FALSE(f.IsOpen());
    }
    for (const char* folder : {"sub", "sub/new", "inner/new", "victim.pkt/new", "..", "real/../../new"}) {
        SCOPED_TRACE(folder);
        EXPECT_NE(out.MakeFolders(folder), pw::FileError::None);
    }
    EXPECT_TRUE(fs::is_empty(outside / "deep"));
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::is_empty(m_dir.Path() / "in" / "real"));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "x.pkt"));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "new"));
}

// Nothing is checked once and trusted later: a folder that was written into and is then replaced by a link
// (by this program or another) is not followed at the next opening.
TEST_P(OutputFolderTest, FolderReplacedByALinkAfterUseIsNotFollowed)
{
    const fs::path in = m_dir.Path() / "in";
    const fs::path outside = m_dir.Path() / "outside";
    fs::create_directories(in);
    fs::create_directories(outside);
    pw::OutputFolder out;
    ASSERT_EQ(out.Open(in.string()), pw::FileError::None);
    ASSERT_EQ(out.MakeFolders("sub/deeper"), pw::FileError::None);
    pw::File f;
    ASSERT_EQ(out.OpenFile("sub/deeper/a.pkt", kCreate, f), pw::FileError::None);
    f.Close();

    fs::rename(in / "sub", m_dir.Path() / "moved");
    fs::create_directory_symlink(outside, in / "sub");
    fs::create_directories(outside / "deeper");
    EXPECT_NE(out.OpenFile("sub/deeper/b.pkt", kCreate, f), pw::FileError::None);
    EXPECT_NE(out.MakeFolders("sub/deeper/more"), pw::FileError::None);
    EXPECT_TRUE(fs::is_empty(outside / "deeper"));

    // Back to a folder of its own: written into again.
    fs::remove(in / "sub");
    fs::create_directories(in / "sub" / "deeper");
    ASSERT_EQ(out.OpenFile("sub/deeper/c.pkt", kCreate, f), pw::FileError::None);
    f.Close();
    EXPECT_TRUE(fs::exists(in / "sub" / "deeper" / "c.pkt"));
}

TEST_P(OutputFolderTest, TheFolderItselfMayLieBehindALink)
{
    fs::create_directories(m_dir.Path() / "real");
    fs::create_directory_symlink(m_dir.Path() / "real", m_dir.Path() / "configured");
    pw::OutputFolder out;
    ASSERT_EQ(out.Open(m_dir / "configured/"), pw::FileError::None);
    pw::File f;
    ASSERT_EQ(out.OpenFile("a.pkt", kCreate, f), pw::FileError::None);
    EXPECT_TRUE(fs::exists(m_dir.Path() / "real" / "a.pkt"));
    pw::OutputFolder missing;
    EXPECT_NE(missing.Open(m_dir / "nothing"), pw::FileError::None);
    EXPECT_NE(missing.OpenFile("a.pkt", kCreate, f), pw::FileError::None);
}

}  // namespace
