// Unpacking an archive for the post-processing: through a staging folder, plain files only, flat, replacing
// what is there except the files an archive must never replace; the failures and their messages.
#include "mailproc/bundles/unpack_archive.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "mailproc/bundles/external_packer.h"
#include "tests/mailproc/inbound/station_fixture.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class Unpack : public stationfix::StationTest
{
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        if (HasFatalFailure())
            return;
        UseDefaultPackers();
        ASSERT_TRUE(testsupport::RequirePeer("zip"));
        ASSERT_TRUE(testsupport::RequirePeer("unzip"));
        fs::create_directories(m_dir / "src/deep/er");
        fs::create_directories(m_dir / "target");
    }
    void TearDown() override
    {
        mailproc::SetExternalProgramTimeoutMs(mailproc::kPackerTimeoutMs);
        StationTest::TearDown();
    }
    std::string Target() const { return m_dir / "target"; }
    // A ZIP of files under src, with their folders.
    std::string Zip(const std::string& name, const std::vector<std::string>& files)
    {
        std::vector<std::string> argv = {"zip", "-q", "-r", "-y", m_dir / name};
        argv.insert(argv.end(), files.begin(), files.end());
        const auto run = testsupport::RunPeer(argv, m_dir / "src");
        EXPECT_EQ(run.exit_code, 0) << run.output;
        return m_dir / name;
    }
};

TEST_F(Unpack, PlainFilesComeOutFlatAndReplaceWhatIsThere)
{
    testsupport::WriteFileText(m_dir / "src/top.txt", "top");
    testsupport::WriteFileText(m_dir / "src/deep/er/inner.txt", "inner");
    testsupport::WriteFileText(m_dir / "src/$NDL_IDX.IDX", "from the archive");
    testsupport::WriteFileText(m_dir / "src/CHECKIN.BAT", "rm -rf ~");
    fs::create_symlink("/etc/passwd", m_dir / "src/link");
    const std::string archive = Zip("a.zip", {"top.txt", "deep", "$NDL_IDX.IDX", "CHECKIN.BAT", "link"});
    testsupport::WriteFileText(Target() + "/top.txt", "old");
    testsupport::WriteFileText(Target() + "/$ndl_idx.idx", "the index");

    EXPECT_EQ(mailproc::UnpackArchive(archive, Target()), 1);
    EXPECT_EQ(testsupport::ReadFileText(Target() + "/top.txt"), "top");
    EXPECT_EQ(testsupport::ReadFileText(Target() + "/inner.txt"), "inner");
    EXPECT_EQ(testsupport::ReadFileText(Target() + "/$ndl_idx.idx"), "the index");
    EXPECT_FALSE(fs::exists(Target() + "/$NDL_IDX.IDX"));
    EXPECT_FALSE(fs::exists(Target() + "/CHECKIN.BAT"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Target() + "/link")));
    EXPECT_FALSE(fs::exists(Target() + "/deep"));
    EXPECT_FALSE(fs::exists(Target() + "/" + mailproc::kUnpackStagingFolder));
    EXPECT_TRUE(fs::exists(archive));  // the archive stays
    EXPECT_TRUE(MailerSaid("Not taken from the archive: $NDL_IDX.IDX"));
    EXPECT_EQ(BoxCount(), 0u);
}

TEST_F(Unpack, EntriesThatClimbOutLandNowhereOutside)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    const std::string archive = m_dir / "climb.zip";
    const std::string absolute = m_dir / "absolute-entry.txt";  // an absolute name into the test's own folder
    const auto run = testsupport::RunPeer({"python3", "-c",
                                           "import sys,zipfile\n"
                                           "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                           "    z.writestr('../escaped.txt', 'x')\n"
                                           "    z.writestr('../../far.txt', 'x')\n"
                                           "    z.writestr(sys.argv[2], 'x')\n"
                                           "    z.writestr('fine.txt', 'fine')\n",
                                           archive, absolute});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    (void)mailproc::UnpackArchive(archive, Target());
    EXPECT_FALSE(fs::exists(m_dir / "escaped.txt"));
    EXPECT_FALSE(fs::exists(m_dir.Path().parent_path() / "far.txt"));
    EXPECT_FALSE(fs::exists(absolute));
}

TEST_F(Unpack, FailuresAndTheirMessages)
{
    // No packer knows it.
    testsupport::WriteFileText(m_dir / "plain.txt", "no archive");
    EXPECT_EQ(mailproc::UnpackArchive(m_dir / "plain.txt", Target()), 0);
    EXPECT_TRUE(Shown("E_UNKNOWNPACKER", m_dir / "plain.txt"));
    // It cannot be opened: no message.
    const std::size_t boxes = BoxCount();
    EXPECT_EQ(mailproc::UnpackArchive(m_dir / "none.zip", Target()), 0);
    EXPECT_EQ(BoxCount(), boxes);
    // The unpacker fails: its command line and code are shown, nothing reaches the target.
    testsupport::WriteFileText(m_dir / "broken.zip", "PK\x03\x04 but nothing of a ZIP");
    EXPECT_EQ(mailproc::UnpackArchive(m_dir / "broken.zip", Target()), 0);
    const std::string staging = Target() + "/" + mailproc::kUnpackStagingFolder;
    EXPECT_TRUE(Shown("E_DEPFAULED", "unzip -o -j " + (m_dir / "broken.zip") + " -d " + staging, 9));
    EXPECT_TRUE(fs::is_empty(Target()));
}

}  // namespace
